#include "win32/win32.task_dialog.hpp"

#include "win32/windows.proc_address.hpp"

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

}  // namespace shell::win32
