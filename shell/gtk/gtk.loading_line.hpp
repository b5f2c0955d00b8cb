// The loading line: a thin progress bar along the top edge of the web view while a top-level
// page loads and nothing of it is shown yet.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace shell::gtk {

// The line for `view`, to lay over it (it takes no room and no clicks). It shows when a load
// starts, follows the engine's estimate of the progress, and goes when the page's first data
// arrives (the load commits) or the load ends, failed or not.
GtkWidget* make_loading_line(WebKitWebView* view);

}  // namespace shell::gtk
