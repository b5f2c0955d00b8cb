#include "core/closing/close_flow.hpp"

namespace shell {
namespace {

CloseStep when_open(CloseEvent event) {
  switch (event) {
    case CloseEvent::close_requested:
      return {CloseState::leaving, CloseAction::send_page_away};
    case CloseEvent::question:
      // The page's own navigation (a link, a reload) asks: the window has nothing to do with it.
      return {CloseState::asking_in_page, CloseAction::none};
    default:
      // What is left of an earlier close the user stayed for: its navigation away, which a
      // runtime may start whatever the answer, is held back.
      return {CloseState::open, CloseAction::none};
  }
}

CloseStep when_leaving(CloseEvent event) {
  switch (event) {
    case CloseEvent::away_started:
    case CloseEvent::away_failed:
    case CloseEvent::page_silent:
      return {CloseState::closed, CloseAction::close_window};
    case CloseEvent::question:
      return {CloseState::asking, CloseAction::stop_waiting};
    default:
      // A second close request waits for the first one's outcome.
      return {CloseState::leaving, CloseAction::none};
  }
}

CloseStep when_asking(CloseEvent event) {
  switch (event) {
    case CloseEvent::user_left:
      return {CloseState::closed, CloseAction::close_window};
    case CloseEvent::user_stayed:
      return {CloseState::open, CloseAction::none};
    default:
      // The question is the user's to answer: another close request changes nothing, and a
      // navigation away that starts before the answer (a runtime that does not wait for it) is
      // held back.
      return {CloseState::asking, CloseAction::none};
  }
}

CloseStep when_asking_in_page(CloseEvent event) {
  if (event == CloseEvent::user_left || event == CloseEvent::user_stayed)
    return {CloseState::open, CloseAction::none};
  return {CloseState::asking_in_page, CloseAction::none};
}

}  // namespace

CloseStep next_close_step(CloseState state, CloseEvent event) {
  switch (state) {
    case CloseState::open:
      return when_open(event);
    case CloseState::leaving:
      return when_leaving(event);
    case CloseState::asking:
      return when_asking(event);
    case CloseState::asking_in_page:
      return when_asking_in_page(event);
    case CloseState::closed:
      break;
  }
  return {CloseState::closed, CloseAction::none};
}

}  // namespace shell
