// The task dialog of the common controls, looked up at run time: TaskDialogIndirect lives in
// version 6 of comctl32, which the executable's manifest selects.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace shell::win32 {

// Shows the dialog `config` describes and waits for it to close; `pressed` gets the button that
// closed it. False when there is no such dialog to show or it did not run.
bool run_task_dialog(const TASKDIALOGCONFIG& config, int* pressed);

}  // namespace shell::win32
