#include "api/failure_hooks.hpp"

#include <memory>

#include "core/keys/zoom_levels.hpp"
#include "core/own_pages/crash_page.hpp"
#include "core/own_pages/failure_page.hpp"
#include "core/ui_language/ui_language.hpp"

namespace shell {

void add_recovery_hooks(backend::WebViewHooks& hooks, const WindowSpec& spec) {
  hooks.failures.content_process_ended = [](CrashReloadPolicy& policy, SteadyTime now,
                                            std::string_view address,
                                            std::span<const std::string> languages) {
    backend::CrashStep step{policy.content_process_ended(now), {}};
    if (step.response == CrashResponse::show_crashed_page)
      step.page = crash_page(address, choose_ui_language(languages));
    return step;
  };
  hooks.failures.user_reloaded = [](CrashReloadPolicy& policy) { policy.user_reloaded(); };

  hooks.failures.load_failed = [](RetrySchedule& schedule, const LoadFailure& failure,
                                  std::span<const std::string> languages) {
    backend::FailureStep step;
    if (!shows_failure_page(failure.kind))
      return step;
    step.show_page = true;
    step.next_try = schedule.load_failed();
    step.page = failure_page(failure, step.next_try, choose_ui_language(languages));
    return step;
  };
  hooks.failures.load_succeeded = [](RetrySchedule& schedule) { schedule.load_succeeded(); };
  hooks.failures.network_changed = [](RetrySchedule& schedule, bool available) {
    return schedule.network_reported(available);
  };
  hooks.failures.page_action = [](std::string_view address, bool showing_own_page) {
    return decide_page_action(address, showing_own_page);
  };

  hooks.keys.browser_key = [](const KeyPress& press) { return action_for_key(press); };
  hooks.keys.browser_button = [](const MouseButtonPress& press) {
    return action_for_mouse_button(press);
  };
  hooks.keys.browser_wheel = [](const WheelTurn& turn) { return action_for_wheel(turn); };
  hooks.keys.zoom = [](BrowserAction action, double current) {
    return zoom_after(action, current);
  };

  // One memory of answers for every view that gets these hooks (a window and its pop-ups).
  auto answers = std::make_shared<PermissionAnswers>();
  hooks.permissions.permission_request = [answers, installation = spec.external_url](
                                             std::string_view origin, PermissionKind kind,
                                             std::span<const std::string> languages) {
    backend::PermissionStep step{decide_permission(installation, origin, kind, *answers)};
    if (step.verdict != PermissionVerdict::ask_user)
      return step;
    auto prompt = permission_prompt(kind, origin, choose_ui_language(languages));
    // A question that cannot be put (no host to name) is a request nobody can answer.
    if (!prompt)
      return backend::PermissionStep{};
    step.prompt = std::move(*prompt);
    return step;
  };
  hooks.permissions.permission_answered = [answers](PermissionKind kind, PermissionAnswer answer) {
    answers->remember(kind, answer);
  };
  hooks.permissions.desktop_notification =
      [answers, installation = spec.external_url](std::string_view origin) {
        return shows_desktop_notification(installation, origin, *answers);
      };
}

}  // namespace shell
