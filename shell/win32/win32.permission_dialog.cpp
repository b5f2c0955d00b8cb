#include "win32/win32.permission_dialog.hpp"

#include "win32/win32.task_dialog.hpp"

namespace shell::win32 {

// Deny is focused: a question answered by Enter alone gives nothing away.
PermissionAnswer ask_permission(HWND owner, const PermissionPrompt& prompt) {
  return ask_yes_or_no(owner, prompt.title, prompt.message, prompt.allow_label, prompt.deny_label)
             ? PermissionAnswer::allowed
             : PermissionAnswer::denied;
}

}  // namespace shell::win32
