// Message-only windows: how work on another thread, or a system notification, reaches the UI
// thread's message loop.
#pragma once

#include <windows.h>

namespace shell::win32 {

// A message-only window of the class `class_name` (registered with `procedure` on first use)
// whose user data is `owner`. nullptr when Windows refuses; GetLastError says why.
HWND create_message_window(const wchar_t* class_name, WNDPROC procedure, void* owner);

}  // namespace shell::win32
