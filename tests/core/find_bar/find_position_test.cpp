// The find bar tracks the current match itself: the engine counts the matches and answers each
// search, the steps of the user since the text was typed say which match is highlighted.
#include "core/find_bar/find_position.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/find_bar/find_bar_texts.hpp"

namespace shell {
namespace {

// One thing that happens to the bar, as the adapter reports it.
struct Event {
  enum Kind { typed, cleared, counted, next, previous, found, failed } kind;
  unsigned matches = 0;
};

FindPosition play(const std::vector<Event>& events) {
  FindPosition position;
  for (const Event& event : events) {
    switch (event.kind) {
      case Event::typed:
        position = find_text_changed(false);
        break;
      case Event::cleared:
        position = find_text_changed(true);
        break;
      case Event::counted:
        position = find_counted(position, event.matches);
        break;
      case Event::next:
        position = find_stepped(position, FindStep::next);
        break;
      case Event::previous:
        position = find_stepped(position, FindStep::previous);
        break;
      case Event::found:
        position = find_answered(position, true);
        break;
      case Event::failed:
        position = find_answered(position, false);
        break;
    }
  }
  return position;
}

TEST(FindPosition, TheCurrentMatchFollowsTheStepsAndGoesRoundAtBothEnds) {
  using E = Event;
  const E typed{E::typed}, next{E::next}, previous{E::previous}, found{E::found};
  const E seven{E::counted, 7};
  const struct {
    const char* what;
    std::vector<Event> events;
    std::optional<unsigned> current;
    const char* english;
    const char* german;
  } cases[] = {
      {"nothing typed", {}, std::nullopt, "", ""},
      {"typed, not counted yet", {typed, found}, std::nullopt, "", ""},
      {"the first match", {typed, found, seven}, 1, "1 of 7", "1 von 7"},
      {"the count before the answer", {typed, seven, found}, 1, "1 of 7", "1 von 7"},
      {"one step on", {typed, found, seven, next, found}, 2, "2 of 7", "2 von 7"},
      {"steps before the count", {typed, found, next, next, found, seven}, 3, "3 of 7", "3 von 7"},
      {"back from the first to the last",
       {typed, found, seven, previous, found},
       7,
       "7 of 7",
       "7 von 7"},
      {"on from the last to the first",
       {typed, found, seven, previous, found, next, found},
       1,
       "1 of 7",
       "1 von 7"},
      {"round twice backwards",
       {typed, seven, previous, previous, previous, previous, previous, previous, previous,
        previous, previous},
       6,
       "6 of 7",
       "6 von 7"},
      {"a new text starts at its first match again",
       {typed, seven, next, next, typed, found, E{E::counted, 3}},
       1,
       "1 of 3",
       "1 von 3"},
      {"a single match stays the current one",
       {typed, E{E::counted, 1}, next, next},
       1,
       "1 of 1",
       "1 von 1"},
      {"nothing found", {typed, E{E::failed}}, std::nullopt, "Not found", "Nicht gefunden"},
      {"none counted", {typed, E{E::counted, 0}}, std::nullopt, "Not found", "Nicht gefunden"},
      {"found again after the page changed",
       {typed, seven, E{E::failed}, next, found},
       2,
       "2 of 7",
       "2 von 7"},
      {"a cleared field says nothing",
       {typed, seven, E{E::cleared}, seven, next},
       std::nullopt,
       "",
       ""},
  };
  for (const auto& c : cases) {
    const FindPosition position = play(c.events);
    EXPECT_EQ(current_match(position), c.current) << c.what;
    EXPECT_EQ(find_status_text(position, UiLanguage::english), c.english) << c.what;
    EXPECT_EQ(find_status_text(position, UiLanguage::german), c.german) << c.what;
  }
}

}  // namespace
}  // namespace shell
