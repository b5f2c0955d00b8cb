#include "win32/win32.notice.hpp"

#include <commctrl.h>

#include <string>

#include "win32/win32.task_dialog.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

constexpr int kActionButton = 100;
// Wide enough for a file name and its folder on a line or two (dialog units).
constexpr UINT kNoticeWidth = 280;

// "_Show in folder" as the common controls write it: "&Show in folder", a literal "&" doubled.
std::wstring with_access_key(std::string_view label) {
  std::string marked;
  bool keyed = false;
  for (char c : label) {
    if (c == '&') {
      marked += "&&";
    } else if (c == '_' && !keyed) {
      marked += '&';
      keyed = true;
    } else {
      marked += c;
    }
  }
  return to_wide(marked).value_or(L"");
}

}  // namespace

void show_notice(HWND owner, const DownloadNotice& notice) {
  // The core's texts are valid UTF-8.
  const std::wstring title = to_wide(notice.title).value_or(L"");
  const std::wstring text = to_wide(notice.text).value_or(L"");
  const UINT icon = notice.error ? MB_ICONERROR : MB_ICONINFORMATION;
  MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | icon | MB_SETFOREGROUND);
}

bool show_notice_with_action(HWND owner, const DownloadNotice& notice,
                             std::string_view action_label) {
  const std::wstring title = to_wide(notice.title).value_or(L"");
  const std::wstring text = to_wide(notice.text).value_or(L"");
  const std::wstring label = with_access_key(action_label);
  const TASKDIALOG_BUTTON buttons[] = {{kActionButton, label.c_str()}};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof(config);
  config.hwndParent = owner;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.dwCommonButtons = TDCBF_CLOSE_BUTTON;
  config.pszWindowTitle = title.c_str();
  config.pszMainIcon = notice.error ? TD_ERROR_ICON : TD_INFORMATION_ICON;
  config.pszContent = text.c_str();
  config.cButtons = 1;
  config.pButtons = buttons;
  config.nDefaultButton = IDCLOSE;
  config.cxWidth = kNoticeWidth;
  int pressed = 0;
  if (run_task_dialog(config, &pressed))
    return pressed == kActionButton;
  // Without the task dialog the notice still says what happened, without the button.
  show_notice(owner, notice);
  return false;
}

}  // namespace shell::win32
