// The notice for a page that stopped answering: a task dialog owned by the window, whose two
// buttons reload the page or wait for it.
#pragma once

#include <windows.h>

#include "core/crash_recovery/unresponsive_page.hpp"

namespace shell::win32 {

// Shows the notice and waits for the choice (a modal loop runs meanwhile): true for reload.
// Closing it, Escape, and a system without task dialogs all wait; the focused button is the
// wait button, so Enter alone reloads nothing (a form's text stays).
bool ask_reload_unresponsive(HWND owner, const UnresponsiveNotice& notice);

}  // namespace shell::win32
