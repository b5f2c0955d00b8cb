// The client's hand-offs to the system, watched: while the double is loaded, the client
// program's import of ShellExecuteW goes through the double, which records each call and
// whether one of the client's event handlers was running then. The double calls the system's
// ShellExecuteW afterwards, so the hand-off itself is what it would have been.
#pragma once

namespace fake_webview2 {

// Routes the client program's ShellExecuteW through the double (at load).
void watch_handoffs();
// Gives the import back (when the DLL goes, so no call lands in code that is gone).
void stop_watching_handoffs();

}  // namespace fake_webview2
