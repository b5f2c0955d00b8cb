// Pop-ups of a web view on WebKitGTK: the engine's requests for a new view are judged by the
// view's navigation hook, and a pop-up the verdict lets through becomes a window of the client
// like the main one; any other verdict hands the address to the system or drops it.
#pragma once

#include <webkit/webkit.h>

namespace shell::gtk {

// Starts answering the requests of `view` (a view of webkit.webview, with its hooks) for new
// views. Call before the view loads anything.
void attach_popups(WebKitWebView* view);

}  // namespace shell::gtk
