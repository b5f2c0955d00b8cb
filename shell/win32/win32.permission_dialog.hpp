// The native question for a permission request of the installation: a task dialog owned by the
// window, with the site in its text and the two answers as its buttons.
#pragma once

#include <windows.h>

#include "core/site_permissions/permission_policy.hpp"
#include "core/site_permissions/permission_prompt.hpp"

namespace shell::win32 {

// Asks and waits for the answer (a modal loop runs meanwhile). Closing the dialog, Escape, and
// a system without task dialogs all answer `denied`; the focused button is the deny button, so
// Enter alone allows nothing.
PermissionAnswer ask_permission(HWND owner, const PermissionPrompt& prompt);

}  // namespace shell::win32
