#include "win32/win32.runtime_missing_dialog.hpp"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "core/engine/runtime_missing.hpp"
#include "win32/windows.proc_address.hpp"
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
  // Looked up at run time: the function lives in version 6 of the common controls, which the
  // executable's manifest selects; without it there is no dialog to show.
  using TaskDialogIndirectFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
  HMODULE controls = LoadLibraryW(L"comctl32.dll");
  if (controls == nullptr) {
    return false;
  }
  auto task_dialog = find_export<TaskDialogIndirectFunction>(controls, "TaskDialogIndirect");
  const auto title = to_wide(kRuntimeDialogTitle);
  const auto content = to_wide(runtime_missing_message());
  bool shown = false;
  if (task_dialog != nullptr && title && content) {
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
    shown = SUCCEEDED(task_dialog(&config, &button, nullptr, nullptr));
  }
  FreeLibrary(controls);
  return shown;
}

}  // namespace shell::win32
