#include "api/recovery_hooks.hpp"

#include <memory>

#include "api/local_clock.hpp"
#include "core/keys/kept_zoom.hpp"
#include "core/keys/zoom_levels.hpp"
#include "core/own_pages/crash_page.hpp"
#include "core/own_pages/failure_page.hpp"
#include "core/ui_language/ui_language.hpp"

namespace shell {
namespace {

constexpr std::chrono::seconds kNoPause{0};

}  // namespace

void add_recovery_hooks(backend::WebViewHooks& hooks, const WindowSpec& spec) {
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

  hooks.browser_key = [](const KeyPress& press) { return action_for_key(press); };
  hooks.browser_button = [](const MouseButtonPress& press) {
    return action_for_mouse_button(press);
  };
  hooks.browser_wheel = [](const WheelTurn& turn) { return action_for_wheel(turn); };
  hooks.zoom = [](BrowserAction action, double current) { return zoom_after(action, current); };
  // Kept for the installation's origin: one data folder may have served other addresses.
  hooks.kept_zoom = [origin = spec.external_url.origin()](std::string_view content) {
    return kept_zoom(content, origin);
  };
  hooks.keep_zoom = [installation = spec.external_url](
                        std::string_view content, std::string_view document,
                        double factor) -> std::optional<std::string> {
    if (!zoom_is_the_installations(installation, document))
      return std::nullopt;
    return keep_zoom(content, installation.origin(), factor);
  };

  // One memory of answers for every view that gets these hooks (a window and its pop-ups).
  auto answers = std::make_shared<PermissionAnswers>();
  hooks.permission_request = [answers, installation = spec.external_url](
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
  hooks.permission_answered = [answers](PermissionKind kind, PermissionAnswer answer) {
    answers->remember(kind, answer);
  };
  hooks.desktop_notification = [answers,
                                installation = spec.external_url](std::string_view origin) {
    return shows_desktop_notification(installation, origin, *answers);
  };
}

}  // namespace shell
