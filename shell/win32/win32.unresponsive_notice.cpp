#include "win32/win32.unresponsive_notice.hpp"

#include <commctrl.h>

#include "win32/win32.task_dialog.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

constexpr int kReloadButton = 100;
constexpr int kWaitButton = 101;

}  // namespace

bool ask_reload_unresponsive(HWND owner, const UnresponsiveNotice& notice) {
  const auto title = to_wide(notice.title);
  const auto text = to_wide(notice.text);
  const auto reload = to_wide(notice.reload_label);
  const auto wait = to_wide(notice.wait_label);
  if (!title || !text || !reload || !wait)
    return false;
  const TASKDIALOG_BUTTON buttons[] = {{kReloadButton, reload->c_str()},
                                       {kWaitButton, wait->c_str()}};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof(config);
  config.hwndParent = owner;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.pszWindowTitle = title->c_str();
  config.pszContent = text->c_str();
  config.cButtons = 2;
  config.pButtons = buttons;
  config.nDefaultButton = kWaitButton;
  int pressed = 0;
  return run_task_dialog(config, &pressed) && pressed == kReloadButton;
}

}  // namespace shell::win32
