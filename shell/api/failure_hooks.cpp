#include "api/failure_hooks.hpp"

#include "api/local_clock.hpp"
#include "core/own_pages/crash_page.hpp"
#include "core/own_pages/failure_page.hpp"
#include "core/ui_language/ui_language.hpp"

namespace shell {
namespace {

constexpr std::chrono::seconds kNoPause{0};

}  // namespace

backend::FailureHooks make_failure_hooks() {
  backend::FailureHooks hooks;
  hooks.content_process_ended = [](CrashReloadPolicy& policy, SteadyTime now,
                                   std::string_view address,
                                   std::span<const std::string> languages) {
    backend::CrashStep step{policy.content_process_ended(now), {}};
    if (step.response == CrashResponse::show_crashed_page)
      step.page = crash_page(address, choose_ui_language(languages));
    return step;
  };
  hooks.user_reloaded = [](CrashReloadPolicy& policy) { policy.user_reloaded(); };

  hooks.load_failed = [](RetrySchedule& schedule, const LoadFailure& failure,
                         std::span<const std::string> languages) {
    backend::FailureStep step;
    if (!shows_failure_page(failure.kind))
      return step;
    step.show_page = true;
    step.next_try = schedule.load_failed(failure.kind);
    step.page = failure_page(failure, local_clock_time_in(step.next_try.value_or(kNoPause)),
                             choose_ui_language(languages));
    return step;
  };
  hooks.load_succeeded = [](RetrySchedule& schedule) { schedule.load_succeeded(); };
  hooks.network_changed = [](RetrySchedule& schedule, bool available) {
    return schedule.network_reported(available);
  };
  hooks.page_action = [](std::string_view address, bool showing_own_page) {
    return decide_page_action(address, showing_own_page);
  };
  return hooks;
}

}  // namespace shell
