#include "win32/win32.task_dialog.hpp"

#include "win32/windows.proc_address.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {

bool run_task_dialog(const TASKDIALOGCONFIG& config, int* pressed) {
  using TaskDialogIndirectFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
  HMODULE controls = LoadLibraryW(L"comctl32.dll");
  if (controls == nullptr)
    return false;
  auto task_dialog = find_export<TaskDialogIndirectFunction>(controls, "TaskDialogIndirect");
  const bool shown =
      task_dialog != nullptr && SUCCEEDED(task_dialog(&config, pressed, nullptr, nullptr));
  FreeLibrary(controls);
  return shown;
}

bool ask_yes_or_no(HWND owner, std::string_view title, std::string_view message,
                   std::string_view yes, std::string_view no, bool yes_focused) {
  constexpr int kYes = 100;
  constexpr int kNo = 101;
  const auto wide_title = to_wide(title);
  const auto wide_message = to_wide(message);
  const auto wide_yes = to_wide(yes);
  const auto wide_no = to_wide(no);
  if (!wide_title || !wide_message || !wide_yes || !wide_no)
    return false;
  const TASKDIALOG_BUTTON buttons[] = {{kYes, wide_yes->c_str()}, {kNo, wide_no->c_str()}};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof(config);
  config.hwndParent = owner;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.pszWindowTitle = wide_title->c_str();
  config.pszContent = wide_message->c_str();
  config.cButtons = wide_no->empty() ? 1 : 2;
  config.pButtons = buttons;
  config.nDefaultButton = yes_focused || wide_no->empty() ? kYes : kNo;
  int pressed = 0;
  return run_task_dialog(config, &pressed) && pressed == kYes;
}

}  // namespace shell::win32
