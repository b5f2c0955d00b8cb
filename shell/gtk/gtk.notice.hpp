// A short message to the user about something that happened in a window.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>

#include "core/downloads/download_notice.hpp"

namespace shell::gtk {

// A button of a notice besides Close, such as "Show in folder": its label (an underscore marks
// the access key) and what it does. Pressing it closes the notice too.
struct NoticeAction {
  std::string label;
  std::function<void()> run;
};

// A small dialog in front of `parent` with the notice's title and text, the action's button
// if there is one, and a Close button. It does not block the window and is destroyed with it.
void show_notice(GtkWindow* parent, const DownloadNotice& notice,
                 std::optional<NoticeAction> action = std::nullopt);

}  // namespace shell::gtk
