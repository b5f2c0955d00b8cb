// Find in page: a small search field over the top right corner of the web view, searching with
// the engine's find controller as the user types, highlighting every match and saying which of
// how many is the current one ("2 of 7") or that there is none, with buttons for the previous
// and the next match.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace shell::gtk {

// The bar for `view`, hidden until opened, to lay over the view.
GtkWidget* make_find_bar(WebKitWebView* view);

// Shows the bar (or keeps it shown) with the keyboard focus in its field, its text selected.
// Return finds the next match, Shift+Return the one before, both going round at the ends; Escape
// closes the bar, clears the highlights and gives the focus back to the page.
void open_find_bar(GtkWidget* find_bar);

}  // namespace shell::gtk
