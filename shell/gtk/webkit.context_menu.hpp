// The web view's context menu on WebKitGTK: the engine's entries, read as the client's kinds of
// entry, are shown or removed as the view's context-menu hook says, in every submenu too.
#pragma once

#include <webkit/webkit.h>

namespace shell::gtk {

// Starts filtering the context menus of `view` (a view of webkit.webview, with its hooks).
void attach_context_menu(WebKitWebView* view);

}  // namespace shell::gtk
