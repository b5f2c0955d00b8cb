// Closing a window whose content is a web view: the page is asked first (beforeunload, with the
// engine's own question to the user), and the window goes only when the page lets it.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace shell::gtk {

// A close request of `window` (the window manager's close button, Alt+F4) asks `view`; the
// view's close signal (the page agreed, or the page closed itself) destroys the window.
// gtk_window_destroy still destroys it at once.
void close_through_page(GtkWindow* window, WebKitWebView* view);

}  // namespace shell::gtk
