// The GTK window around a web view.
#pragma once

#include <gtk/gtk.h>

#include "core/navigation/window_features.hpp"
#include "core/window/window_spec.hpp"

namespace shell::gtk {

// A top-level window with the spec's title and sizes and `child` as its only content. It is
// not shown yet. GTK sizes are logical pixels already (the display's scale is applied by
// GDK), so the spec's sizes go in unchanged.
GtkWindow* create_gtk_window(const WindowSpec& spec, GtkWidget* child);

// A hidden top-level window around a pop-up's `child`, belonging to `owner`: it stays in front
// of it and is destroyed with it, so a pop-up never outlives the window that opened it. It is no
// window of the application's list.
GtkWindow* create_popup_window(GtkWindow* owner, GtkWidget* child);

// Gives the pop-up window its title and inner size and shows it.
void present_popup_window(GtkWindow* window, const PopupWindow& popup);

}  // namespace shell::gtk
