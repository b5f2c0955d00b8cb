#include "win32/win32.runtime_missing_dialog.hpp"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "core/engine/runtime_missing.hpp"
#include "win32/win32.task_dialog.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

HRESULT CALLBACK on_dialog_event(HWND, UINT notification, WPARAM, LPARAM lparam, LONG_PTR) {
  if (notification == TDN_HYPERLINK_CLICKED) {
    // The link's target goes to the default verb; the dialog stays open (S_OK keeps it).
    ShellExecuteW(nullptr, nullptr, reinterpret_cast<const wchar_t*>(lparam), nullptr, nullptr,
                  SW_SHOWNORMAL);
  }
  return S_OK;
}

}  // namespace

bool show_runtime_missing_dialog() {
  const auto title = to_wide(kRuntimeDialogTitle);
  const auto content = to_wide(runtime_missing_message());
  // Without the task dialog of the common controls there is no dialog to show.
  bool shown = false;
  if (title && content) {
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = nullptr;
    config.dwFlags = TDF_ENABLE_HYPERLINKS | TDF_ALLOW_DIALOG_CANCELLATION;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = title->c_str();
    config.pszMainIcon = TD_ERROR_ICON;
    config.pszMainInstruction = nullptr;
    config.pszContent = content->c_str();
    config.pfCallback = on_dialog_event;
    int button = 0;
    shown = run_task_dialog(config, &button);
  }
  return shown;
}

}  // namespace shell::win32
