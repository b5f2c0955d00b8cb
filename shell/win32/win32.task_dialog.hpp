// The task dialog of the common controls, looked up at run time: TaskDialogIndirect lives in
// version 6 of comctl32, which the executable's manifest selects.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string_view>

namespace shell::win32 {

// Shows the dialog `config` describes and waits for it to close; `pressed` gets the button that
// closed it. False when there is no such dialog to show or it did not run.
bool run_task_dialog(const TASKDIALOGCONFIG& config, int* pressed);

// A question owned by `owner` with two buttons, `yes` and `no` (UTF-8 texts); with an empty
// `no` only `yes`. The focused button is `no` unless `yes_focused`. True only when the user
// pressed `yes`: closing the dialog, Esc and a dialog that cannot be shown answer no.
bool ask_yes_or_no(HWND owner, std::string_view title, std::string_view message,
                   std::string_view yes, std::string_view no, bool yes_focused = false);

}  // namespace shell::win32
