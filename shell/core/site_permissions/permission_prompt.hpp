// The question of the native dialog in which the user decides a permission request of the
// installation: it names the site and what it wants, in the user's language.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "core/error.hpp"
#include "core/site_permissions/permission_policy.hpp"
#include "core/ui_language/ui_language.hpp"

namespace shell {

struct PermissionPrompt {
  std::string title;
  std::string message;  // "ops.example.org wants to show notifications."
  std::string allow_label;
  std::string deny_label;  // also the answer when the dialog is closed without a choice

  friend bool operator==(const PermissionPrompt&, const PermissionPrompt&) = default;
};

// The site's name in the question: its host, with the port when the origin has one of its own
// ("127.0.0.1:8080"). An invalid_input error for `other` (which is never asked) and for an
// origin without a host.
std::expected<PermissionPrompt, Error> permission_prompt(PermissionKind kind,
                                                         std::string_view origin,
                                                         UiLanguage language);

}  // namespace shell
