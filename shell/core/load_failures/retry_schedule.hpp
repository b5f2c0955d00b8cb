// When a failed top-level load is tried again while the failure page is shown: after a pause
// that doubles with every failed try (2 s, 4 s, 8 s, 16 s, 32 s, then 60 s each time), at once
// when the system reports that the network is there, and at once when the user asks.
//
// The adapter owns the timer: it arms it with the pause that load_failed() returns, loads the
// failed address again when it fires, and drops it when the web view leaves the failure page
// (the user navigated elsewhere, the window closed).
#pragma once

#include <chrono>

namespace shell {

inline constexpr std::chrono::seconds kFirstRetryPause{2};
inline constexpr std::chrono::seconds kLongestRetryPause{60};

// The pause after `failed_tries` failed loads in a row (1 for the first failure; 0 reads as 1).
std::chrono::seconds retry_pause(unsigned failed_tries);

// The schedule of one web view.
class RetrySchedule {
 public:
  // A top-level load failed (the first time, or again on a retry or the user's "try again"):
  // the pause before the next automatic try.
  std::chrono::seconds load_failed();

  // A top-level load succeeded: the next failure starts from the first pause again.
  void load_succeeded();

  // The system reported its network (on any change). True when the failed address is to be
  // loaded now: the network is available and a failure is waiting. Each failure gets one such
  // try, so a network that keeps reporting changes cannot make the client load in a loop.
  bool network_reported(bool available);

  unsigned failed_tries() const { return failed_tries_; }

 private:
  unsigned failed_tries_ = 0;
  bool network_try_taken_ = false;
};

}  // namespace shell
