// A short message to the user about something that happened in a window.
#pragma once

#include <gtk/gtk.h>

#include "core/downloads/download_notice.hpp"

namespace shell::gtk {

// A small dialog in front of `parent` with the notice's title and text and a Close button. It
// does not block the window and is destroyed with it.
void show_notice(GtkWindow* parent, const DownloadNotice& notice);

}  // namespace shell::gtk
