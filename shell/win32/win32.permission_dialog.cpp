#include "win32/win32.permission_dialog.hpp"

#include <commctrl.h>

#include "win32/win32.task_dialog.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

constexpr int kAllowButton = 100;
constexpr int kDenyButton = 101;

}  // namespace

PermissionAnswer ask_permission(HWND owner, const PermissionPrompt& prompt) {
  const auto title = to_wide(prompt.title);
  const auto message = to_wide(prompt.message);
  const auto allow = to_wide(prompt.allow_label);
  const auto deny = to_wide(prompt.deny_label);
  int pressed = 0;
  bool answered = false;
  if (title && message && allow && deny) {
    const TASKDIALOG_BUTTON buttons[] = {{kAllowButton, allow->c_str()},
                                         {kDenyButton, deny->c_str()}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = title->c_str();
    config.pszContent = message->c_str();
    config.cButtons = 2;
    config.pButtons = buttons;
    config.nDefaultButton = kDenyButton;
    answered = run_task_dialog(config, &pressed);
  }
  return answered && pressed == kAllowButton ? PermissionAnswer::allowed : PermissionAnswer::denied;
}

}  // namespace shell::win32
