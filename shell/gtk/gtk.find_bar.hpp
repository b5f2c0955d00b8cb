// Find in page: a small search field over the top right corner of the web view, searching with
// the engine's find controller as the user types.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace shell::gtk {

// The bar for `view`, hidden until opened, to lay over the view.
GtkWidget* make_find_bar(WebKitWebView* view);

// Shows the bar (or keeps it shown) with the keyboard focus in its field, its text selected.
// Return finds the next match, Shift+Return the one before; Escape closes the bar, clears the
// highlights and gives the focus back to the page.
void open_find_bar(GtkWidget* find_bar);

}  // namespace shell::gtk
