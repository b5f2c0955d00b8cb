// What the runtime does with a creation still pending when the window it was asked for is
// destroyed: it completes the creation with E_ABORT from the window's destruction, before
// DestroyWindow returns (WebView2Feedback #2384: the parent's WM_NCDESTROY tells the app of
// the failure "now"; #3837 shows the completion called during the window's destruction). The
// documentation does not pin the moment down, so the play file may have the completion come
// late instead, posted to the caller thread once the window has gone.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace fake_webview2 {

// Calls `destroyed` when `window` gets WM_NCDESTROY (before the window's own procedure sees
// it), unless the watch was ended first. UI thread only.
std::uint64_t watch_window(HWND window, std::function<void()> destroyed);
void end_watch(std::uint64_t id);

// The window the last controller was asked for, for the play file's close during the making of
// an environment (which has no window of its own).
HWND last_parent_window();
void remember_parent_window(HWND window);

}  // namespace fake_webview2
