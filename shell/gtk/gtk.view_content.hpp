// What a window shows around its web view: the view fills it, the loading line and the find bar
// lie over it (an overlay takes no room, so the window's sizes are the view's), and the window
// gets the browser keys and closes through the page.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "backend/webview_hooks.hpp"

namespace shell::gtk {

// The window's content for `view` (floating, like the view).
GtkWidget* make_view_content(WebKitWebView* view);

// Keys and closing for `window`, whose content make_view_content made for `view`; `popup`: the
// window is a page's pop-up rather than the main window.
void attach_view_window(GtkWindow* window, WebKitWebView* view, GtkWidget* content,
                        const backend::WebViewHooks& hooks, bool popup);

}  // namespace shell::gtk
