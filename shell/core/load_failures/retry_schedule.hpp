// When a failed top-level load is tried again while the failure page is shown. Which tries a
// failure gets depends on its kind (retry_plan): by the clock, after a pause that doubles with
// every failed try (2 s, 4 s, 8 s, 16 s, 32 s, then 60 s each time); at once when the system
// reports that the network is there, where a missing network can be the cause; and always at
// once when the user asks.
//
// The adapter owns the timer: it arms it with the pause that load_failed() returns (none: no
// timer), loads the failed address again when it fires, and drops it when the web view leaves
// the failure page (the user navigated elsewhere, the window closed).
#pragma once

#include <chrono>
#include <optional>

#include "core/load_failures/load_failure.hpp"

namespace shell {

inline constexpr std::chrono::seconds kFirstRetryPause{2};
inline constexpr std::chrono::seconds kLongestRetryPause{60};

// The automatic tries a failure of one kind gets.
struct RetryPlan {
  bool by_clock = false;              // after the schedule's pause
  bool when_network_returns = false;  // at once when the system reports its network

  friend bool operator==(const RetryPlan&, const RetryPlan&) = default;
};

// No network, a name that cannot be looked up and a server that does not answer can all come
// from a missing or changing network (a VPN that is down): tried by the clock and when the
// network is reported. A refused connection and any other failure had a network that worked:
// by the clock only. An untrusted certificate is not tried by itself at all: a new try meets
// the same certificate until someone changes it, so only the user's button tries again. A
// cancelled load is not tried.
RetryPlan retry_plan(LoadFailureKind kind);

// The pause after `failed_tries` failed loads in a row (1 for the first failure; 0 reads as 1).
std::chrono::seconds retry_pause(unsigned failed_tries);

// The schedule of one web view.
class RetrySchedule {
 public:
  // A top-level load failed with `kind` (the first time, or again on a retry or the user's
  // "try again"): the pause before the next automatic try, none when the kind is not tried by
  // the clock.
  std::optional<std::chrono::seconds> load_failed(LoadFailureKind kind);

  // A top-level load succeeded: the next failure starts from the first pause again.
  void load_succeeded();

  // The system reported its network (on any change). True when the failed address is to be
  // loaded now: the network is available and a failure whose plan tries when the network
  // returns is waiting. Each failure gets one such try, so a network that keeps reporting
  // changes cannot make the client load in a loop.
  bool network_reported(bool available);

  unsigned failed_tries() const { return failed_tries_; }

 private:
  unsigned failed_tries_ = 0;
  bool network_try_waiting_ = false;
};

}  // namespace shell
