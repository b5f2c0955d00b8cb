// The keys a browser user expects, the mouse's back and forward buttons and Ctrl+wheel zoom, in
// a window whose content is a web view; and the toolkit's and the engine's debuggers kept out of
// reach.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "backend/webview_hooks.hpp"

namespace shell::gtk {

// Keys reach the page first: only a key the page let through (the engine hands those back to
// the window) is looked up, so a key the page cancelled stays the page's. Buttons and wheel
// turns are looked up before the page sees them, and go on to it when they are nothing of
// ours. `find_bar` is the view's find bar (gtk.find_bar.hpp); `popup`: the window is a page's
// pop-up, which the keys that close a window close.
void attach_browser_keys(GtkWindow* window, WebKitWebView* view, GtkWidget* find_bar,
                         const backend::KeyHooks& hooks, bool popup);

}  // namespace shell::gtk
