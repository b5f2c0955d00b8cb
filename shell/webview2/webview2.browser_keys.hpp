// The browser keys on WebView2. The runtime's own browser keys stay on: it reloads (F5, Ctrl+R,
// with the cache bypassed on Ctrl+F5, Shift+F5 and Ctrl+Shift+R), zooms (Ctrl with plus, minus,
// 0 and the wheel, through the same levels as the core's table), goes back and forward
// (Alt+Left/Right, the keyboard's and the mouse's back and forward buttons), finds in the page
// (Ctrl+F, with its own find bar) and prints (Ctrl+P), and it leaves a key the page cancelled to
// the page. Its developer tools' keys (F12, Ctrl+Shift+I, Ctrl+Shift+J) do nothing while the
// setting AreDevToolsEnabled is off.
//
// What it does not do by itself comes through AcceleratorKeyPressed and the keys hook: a
// reload by the user starts the crash count again, and on the client's own pages a reload is the
// page's button (the failed address tried again, the crashed page's address loaded), not a
// reload of the generated document.
#pragma once

#include "webview2/webview2.view_state.hpp"

namespace shell::webview2 {

HRESULT on_accelerator_key(ViewState& recovery, ICoreWebView2AcceleratorKeyPressedEventArgs* args);

}  // namespace shell::webview2
