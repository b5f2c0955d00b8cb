// Where the find bar stands among the matches of its text. The engine highlights and counts the
// matches but does not say which of them is the current one: that follows from the steps the
// user took since the text was typed, going round at either end as the engine's search does.
#pragma once

#include <optional>

namespace shell {

enum class FindStep { next, previous };

struct FindPosition {
  bool searching = false;           // there is a text to find
  std::optional<unsigned> matches;  // as the engine counted them; nullopt until it has
  long long steps = 0;              // forward minus backward steps since the text was typed
  bool not_found = false;           // the engine's last search found nothing
};

// A new text (typed, changed): the engine starts at its first match. An empty text is no search.
FindPosition find_text_changed(bool empty);
// The engine counted the matches of the text.
FindPosition find_counted(FindPosition position, unsigned matches);
// The user asked for the next or the previous match.
FindPosition find_stepped(FindPosition position, FindStep step);
// The engine's last search found a match, or none.
FindPosition find_answered(FindPosition position, bool found);

// The current match, 1 for the first, going round past the last and before the first; nullopt
// while there is nothing to count (no text, no count yet, no match).
std::optional<unsigned> current_match(const FindPosition& position);

}  // namespace shell
