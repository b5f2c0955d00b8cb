#include "gtk.platform.hpp"

#include <algorithm>
#include <cstdlib>

#include "gtk.window.hpp"

namespace shell::gtk {

GtkPlatform::GtkPlatform(const AppContext& context) : context_(context) {}

GtkPlatform::~GtkPlatform() {
  destroy_all_windows();
  release_webview_environment(webview_environment_);
  if (loop_ != nullptr)
    g_main_loop_unref(loop_);
}

std::expected<void, Error> GtkPlatform::create_window(const WindowSpec& spec) {
  auto webview = create_webview(webview_environment_, context_, spec);
  if (!webview)
    return std::unexpected(webview.error());
  GtkWindow* window = create_gtk_window(spec, GTK_WIDGET(*webview));
  windows_.push_back({spec.label, window});
  g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroyed), this);
  gtk_window_present(window);
  return {};
}

std::vector<std::string> GtkPlatform::window_labels() const {
  std::vector<std::string> labels;
  labels.reserve(windows_.size());
  for (const OpenWindow& open : windows_)
    labels.push_back(open.label);
  return labels;
}

void GtkPlatform::on_window_destroyed(GtkWidget* widget, gpointer self) {
  static_cast<GtkPlatform*>(self)->forget_window(GTK_WINDOW(widget));
}

void GtkPlatform::forget_window(GtkWindow* window) {
  std::erase_if(windows_, [window](const OpenWindow& open) { return open.window == window; });
  // The last window gone ends the application, unless something else ended it already.
  if (windows_.empty() && !ending_)
    end_loop(Exited{0});
}

void GtkPlatform::destroy_all_windows() {
  // Destroying a window runs forget_window, which edits the list: work on a copy.
  const std::vector<OpenWindow> open = windows_;
  for (const OpenWindow& each : open)
    gtk_window_destroy(each.window);
}

}  // namespace shell::gtk
