// What closing a window does with its page. The web view's own close runs no beforeunload, so
// a form's unsaved text would be lost without a word: the window first sends its page away (to
// about:blank), which runs the page's beforeunload before the navigation starts. The window
// closes once that navigation starts (the page let go), once the user chose to leave, or when
// the page gave no sign for a few seconds (a page that hangs must not keep the window open); a
// user who stays keeps the page as it is. The navigation away itself is never let through: the
// window closes instead, or the page stays.
#pragma once

#include <chrono>

namespace shell {

enum class CloseState {
  open,            // nothing of a close is going on
  leaving,         // the page is being sent away for a close
  asking,          // the page's question is shown, for a close
  asking_in_page,  // the page's question is shown, for a navigation of the page's own
  closed,          // the window is closing: nothing changes any more
};

enum class CloseEvent {
  close_requested,  // the close box, Alt+F4, a WM_CLOSE
  away_started,     // the navigation away is starting: the page's beforeunload is behind it
  away_failed,      // the navigation away could not be started
  page_silent,      // no sign of the page within kPageAnswerLimit
  question,         // the page asks whether to leave (its beforeunload)
  user_left,        // the answer to the page's question
  user_stayed,
};

enum class CloseAction {
  none,
  send_page_away,  // start the navigation away and wait for the page, up to the limit
  stop_waiting,    // the user is asked: no limit while the question is shown
  close_window,
};

struct CloseStep {
  CloseState state;
  CloseAction action;

  friend bool operator==(const CloseStep&, const CloseStep&) = default;
};

// How long a page being sent away may take to give a sign (its navigation starting, or its
// question).
inline constexpr std::chrono::seconds kPageAnswerLimit{3};

// The state after `event` in `state`, and what the window does about it.
CloseStep next_close_step(CloseState state, CloseEvent event);

}  // namespace shell
