// What a close does in each state: the page is sent away and asked, the window closes when the
// page lets go (the navigation away starts), when the user leaves or when the page stays
// silent, and stays for a user who stays; nothing changes once the window is closing.
#include "core/closing/close_flow.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace shell {
namespace {

using State = CloseState;
using Event = CloseEvent;
using Action = CloseAction;

TEST(CloseFlow, EachEventInEachState) {
  const struct {
    State state;
    Event event;
    CloseStep step;
  } cases[] = {
      {State::open, Event::close_requested, {State::leaving, Action::send_page_away}},
      {State::open, Event::question, {State::asking_in_page, Action::none}},
      {State::open, Event::away_started, {State::open, Action::none}},
      {State::open, Event::page_silent, {State::open, Action::none}},
      {State::open, Event::user_left, {State::open, Action::none}},
      {State::leaving, Event::close_requested, {State::leaving, Action::none}},
      {State::leaving, Event::away_started, {State::closed, Action::close_window}},
      {State::leaving, Event::away_failed, {State::closed, Action::close_window}},
      {State::leaving, Event::page_silent, {State::closed, Action::close_window}},
      {State::leaving, Event::question, {State::asking, Action::stop_waiting}},
      {State::leaving, Event::user_stayed, {State::leaving, Action::none}},
      {State::asking, Event::user_left, {State::closed, Action::close_window}},
      {State::asking, Event::user_stayed, {State::open, Action::none}},
      {State::asking, Event::close_requested, {State::asking, Action::none}},
      {State::asking, Event::page_silent, {State::asking, Action::none}},
      {State::asking, Event::away_started, {State::asking, Action::none}},
      {State::asking_in_page, Event::close_requested, {State::asking_in_page, Action::none}},
      {State::asking_in_page, Event::user_left, {State::open, Action::none}},
      {State::asking_in_page, Event::user_stayed, {State::open, Action::none}},
      {State::closed, Event::close_requested, {State::closed, Action::none}},
      {State::closed, Event::question, {State::closed, Action::none}},
      {State::closed, Event::away_started, {State::closed, Action::none}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(next_close_step(c.state, c.event), c.step)
        << static_cast<int>(c.state) << " " << static_cast<int>(c.event);
  }
}

TEST(CloseFlow, AUserWhoStaysCanCloseAgainAndLeave) {
  // A runtime that starts the navigation away before the answer: it is held back both times.
  State state = State::open;
  std::vector<Action> actions;
  for (Event event :
       {Event::close_requested, Event::question, Event::away_started, Event::user_stayed,
        Event::close_requested, Event::question, Event::away_started, Event::user_left}) {
    const CloseStep step = next_close_step(state, event);
    state = step.state;
    actions.push_back(step.action);
  }
  EXPECT_EQ(state, State::closed);
  EXPECT_EQ(actions,
            (std::vector<Action>{Action::send_page_away, Action::stop_waiting, Action::none,
                                 Action::none, Action::send_page_away, Action::stop_waiting,
                                 Action::none, Action::close_window}));
}

}  // namespace
}  // namespace shell
