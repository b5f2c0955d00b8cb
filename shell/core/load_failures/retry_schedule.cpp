#include "core/load_failures/retry_schedule.hpp"

namespace shell {

RetryPlan retry_plan(LoadFailureKind kind) {
  switch (kind) {
    case LoadFailureKind::no_network:
    case LoadFailureKind::name_not_resolved:
    case LoadFailureKind::timed_out:
      return {.by_clock = true, .when_network_returns = true};
    case LoadFailureKind::connection_refused:
    case LoadFailureKind::other:
      return {.by_clock = true, .when_network_returns = false};
    case LoadFailureKind::certificate_untrusted:
    case LoadFailureKind::cancelled:
      break;
  }
  return {};
}

std::chrono::seconds retry_pause(unsigned failed_tries) {
  std::chrono::seconds pause = kFirstRetryPause;
  // Doubling stops at the cap, so no count of failures can overflow the pause.
  for (unsigned i = 1; i < failed_tries && pause < kLongestRetryPause; ++i)
    pause *= 2;
  return pause < kLongestRetryPause ? pause : kLongestRetryPause;
}

std::optional<std::chrono::seconds> RetrySchedule::load_failed(LoadFailureKind kind) {
  if (failed_tries_ < ~0u)
    ++failed_tries_;
  const RetryPlan plan = retry_plan(kind);
  network_try_waiting_ = plan.when_network_returns;
  if (!plan.by_clock)
    return std::nullopt;
  return retry_pause(failed_tries_);
}

void RetrySchedule::load_succeeded() {
  failed_tries_ = 0;
  network_try_waiting_ = false;
}

bool RetrySchedule::network_reported(bool available) {
  if (!available || !network_try_waiting_)
    return false;
  network_try_waiting_ = false;
  return true;
}

}  // namespace shell
