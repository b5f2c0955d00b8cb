#include "core/find_bar/find_position.hpp"

namespace shell {

FindPosition find_text_changed(bool empty) {
  FindPosition position;
  position.searching = !empty;
  return position;
}

FindPosition find_counted(FindPosition position, unsigned matches) {
  if (position.searching)
    position.matches = matches;
  return position;
}

FindPosition find_stepped(FindPosition position, FindStep step) {
  if (position.searching)
    position.steps += step == FindStep::next ? 1 : -1;
  return position;
}

FindPosition find_answered(FindPosition position, bool found) {
  if (position.searching)
    position.not_found = !found;
  return position;
}

std::optional<unsigned> current_match(const FindPosition& position) {
  if (!position.searching || position.not_found || !position.matches || *position.matches == 0)
    return std::nullopt;
  const long long count = *position.matches;
  // The remainder of a negative count of steps is negative: taken round into 0 .. count - 1.
  const long long index = ((position.steps % count) + count) % count;
  return static_cast<unsigned>(index + 1);
}

}  // namespace shell
