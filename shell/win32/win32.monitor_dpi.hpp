// The effective DPI of a monitor, with whichever function the running Windows has (the
// per-monitor ones came with Windows 8.1 and 10); 96 when none answers.
#pragma once

#include <windows.h>

namespace shell::win32 {

// The effective DPI of the primary monitor, and of the monitor a window is on.
UINT primary_monitor_dpi();
UINT window_dpi(HWND window);

}  // namespace shell::win32
