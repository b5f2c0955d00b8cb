// The client's own widget styles, each added to the display once.
#pragma once

#include <gtk/gtk.h>

namespace shell::gtk {

// Adds the style sheet `css` (a string constant) to `widget`'s display the first time it is
// asked for; later calls with the same constant do nothing.
void add_style_once(GtkWidget* widget, const char* css);

}  // namespace shell::gtk
