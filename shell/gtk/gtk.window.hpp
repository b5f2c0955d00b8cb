// The GTK window around a web view.
#pragma once

#include <gtk/gtk.h>

#include "core/window/window_spec.hpp"

namespace shell::gtk {

// A top-level window with the spec's title and sizes and `child` as its only content. It is
// not shown yet. GTK sizes are logical pixels already (the display's scale is applied by
// GDK), so the spec's sizes go in unchanged.
GtkWindow* create_gtk_window(const WindowSpec& spec, GtkWidget* child);

}  // namespace shell::gtk
