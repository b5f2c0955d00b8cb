#include "core/load_failures/retry_schedule.hpp"

namespace shell {

std::chrono::seconds retry_pause(unsigned failed_tries) {
  std::chrono::seconds pause = kFirstRetryPause;
  // Doubling stops at the cap, so no count of failures can overflow the pause.
  for (unsigned i = 1; i < failed_tries && pause < kLongestRetryPause; ++i)
    pause *= 2;
  return pause < kLongestRetryPause ? pause : kLongestRetryPause;
}

std::chrono::seconds RetrySchedule::load_failed() {
  if (failed_tries_ < ~0u)
    ++failed_tries_;
  network_try_taken_ = false;
  return retry_pause(failed_tries_);
}

void RetrySchedule::load_succeeded() {
  failed_tries_ = 0;
  network_try_taken_ = false;
}

bool RetrySchedule::network_reported(bool available) {
  if (!available || failed_tries_ == 0 || network_try_taken_)
    return false;
  network_try_taken_ = true;
  return true;
}

}  // namespace shell
