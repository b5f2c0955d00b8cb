#include "core/site_permissions/permission_policy.hpp"

namespace shell {

static_assert(static_cast<std::size_t>(PermissionKind::other) + 1 == 7,
              "PermissionAnswers holds one answer per kind");

std::optional<PermissionAnswer> PermissionAnswers::find(PermissionKind kind) const {
  return answers_[static_cast<std::size_t>(kind)];
}

void PermissionAnswers::remember(PermissionKind kind, PermissionAnswer answer) {
  // `other` is never asked, so an answer for it has nothing to stand for.
  if (kind != PermissionKind::other)
    answers_[static_cast<std::size_t>(kind)] = answer;
}

bool is_installation_origin(const url::Url& installation, std::string_view origin) {
  const std::string own = installation.origin();
  if (own == "null")
    return false;
  auto parsed = url::parse(origin);
  return parsed && parsed->origin() == own;
}

PermissionVerdict decide_permission(const url::Url& installation, std::string_view origin,
                                    PermissionKind kind, const PermissionAnswers& answers) {
  if (kind == PermissionKind::other || !is_installation_origin(installation, origin))
    return PermissionVerdict::deny;
  if (auto answer = answers.find(kind))
    return *answer == PermissionAnswer::allowed ? PermissionVerdict::allow
                                                : PermissionVerdict::deny;
  return PermissionVerdict::ask_user;
}

bool shows_desktop_notification(const url::Url& installation, std::string_view origin,
                                const PermissionAnswers& answers) {
  return decide_permission(installation, origin, PermissionKind::notifications, answers) ==
         PermissionVerdict::allow;
}

std::string_view to_string(PermissionVerdict verdict) {
  switch (verdict) {
    case PermissionVerdict::ask_user:
      return "ask_user";
    case PermissionVerdict::allow:
      return "allow";
    case PermissionVerdict::deny:
      return "deny";
  }
  return "deny";
}

}  // namespace shell
