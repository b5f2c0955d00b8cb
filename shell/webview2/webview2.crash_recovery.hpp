// The end of a web view's content process on WebView2: ProcessFailed reports it, the crash hook
// decides, and the page is reloaded (Reload, or the address again while an own page stands in for
// it) or the crashed page is shown in its place. A page that stays unresponsive gets a notice
// that offers to reload it (core/crash_recovery/unresponsive_page). Ends of the runtime's helper
// processes and of a frame's process are left to the runtime.
#pragma once

#include "webview2/webview2.view_state.hpp"

namespace shell::webview2 {

// When the whole runtime ended, the web view is closed and nothing of it can be reloaded: the
// crash hook's step goes to `engine_ended`, which makes a new web view and carries it out there.
HRESULT on_process_failed(ViewState& recovery, ICoreWebView2ProcessFailedEventArgs* args,
                          const EngineEnded& engine_ended);

}  // namespace shell::webview2
