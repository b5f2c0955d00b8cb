// The page-to-host request channel of a web view: pages call qiroOpsRequest(message), the
// bridge reads the message and what the engine says about the sending frame, and the web view's
// page-request hook gives the answer. Nothing is run, logged or changed here; the answer goes
// back through the calling frame's own message port only.
#pragma once

#include <webkit/webkit.h>

#include <functional>

#include "backend/webview_hooks.hpp"

namespace shell::gtk {

// Adds the request function and the relay to the view's user content and starts answering
// with `hook`. Call before the view loads anything. The bridge ends with the view's user content
// manager.
void attach_page_requests(WebKitWebView* view,
                          std::function<Refusal(const backend::PageRequest&)> hook);

}  // namespace shell::gtk
