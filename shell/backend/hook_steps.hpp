// What the hooks for crashes, failed loads and the engine's permission requests hand back to an
// engine adapter (see webview_hooks.hpp): the next step, with the document or the question that
// goes with it, so the adapter only carries it out.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/crash_recovery/crash_reload_policy.hpp"
#include "core/site_permissions/permission_policy.hpp"
#include "core/site_permissions/permission_prompt.hpp"

namespace shell::backend {

// After the content process ended: reload the page, or show `page` (the crashed page).
struct CrashStep {
  CrashResponse response = CrashResponse::reload_now;
  std::string page;  // the whole document, with show_crashed_page
};

// After a top-level load failed: nothing for a load stopped on purpose; else show `page` (the
// failure page, loaded for the failed address) and load the address again after `next_try`
// (none: only the user's button or the network's return tries again).
struct FailureStep {
  bool show_page = false;
  std::string page;
  std::optional<std::chrono::seconds> next_try = std::nullopt;
};

// The answer to a permission request of the engine: allow or deny it now, or ask the user with
// `prompt` (set with ask_user) in a native dialog.
struct PermissionStep {
  PermissionVerdict verdict = PermissionVerdict::deny;
  std::optional<PermissionPrompt> prompt = std::nullopt;
};

}  // namespace shell::backend
