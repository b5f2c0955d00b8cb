// The window classes of the client's own child windows in a web view's window (the loading
// line, the scope bar): an arrow cursor and the class's procedure, nothing else.
#pragma once

#include <windows.h>

namespace shell::win32 {

// Registers the class `name` with `procedure` for this process; true when it is there (also
// when an earlier call registered it).
bool register_child_window_class(const wchar_t* name, WNDPROC procedure);

}  // namespace shell::win32
