// Showing a file in the desktop's file manager, selected in its folder.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace shell::gtk {

// Asks the desktop's file manager over the session bus (org.freedesktop.FileManager1, whose
// ShowItems opens the folder with the file selected). Where no file manager answers there, the
// folder itself is handed to the system's handler of folders, as a link is handed to the
// browser. Returns at once; a failure of both is written to standard error.
void show_in_file_manager(const std::string& path, GtkWidget* widget);

}  // namespace shell::gtk
