// Handing an address to the user's default browser or to the system's handler of its scheme.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace shell::gtk {

// Asks GIO to open `uri` with the default application for its scheme (x-scheme-handler/...),
// on the display of `widget`. The URI reaches the application as one argument of its own: GIO
// starts it directly, never through a shell. A failure (no application for the scheme, one
// that does not start) is written to standard error and otherwise leaves everything as it was.
void hand_over_uri(const std::string& uri, GtkWidget* widget);

}  // namespace shell::gtk
