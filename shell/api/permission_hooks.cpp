#include "api/permission_hooks.hpp"

#include <memory>

#include "core/ui_language/ui_language.hpp"

namespace shell {

backend::PermissionHooks make_permission_hooks(const WindowSpec& spec) {
  backend::PermissionHooks hooks;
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
  return hooks;
}

}  // namespace shell
