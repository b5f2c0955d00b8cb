// The end of a web view's content process on WebView2: ProcessFailed reports it, the crash hook
// decides, and the page is reloaded (Reload, or the address again while an own page stands in for
// it) or the crashed page is shown in its place. Ends of the runtime's helper processes, of a
// frame's process and an unresponsive page are left to the runtime.
#pragma once

#include <functional>

#include "webview2/webview2.recovery.hpp"

namespace shell::webview2 {

// `engine_ended` is called, after the handler, when the whole runtime ended: the web view is
// closed then and nothing of it can be reloaded.
HRESULT on_process_failed(ViewRecovery& recovery, ICoreWebView2ProcessFailedEventArgs* args,
                          const std::function<void()>& engine_ended);

}  // namespace shell::webview2
