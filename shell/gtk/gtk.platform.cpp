#include "gtk.platform.hpp"

#include <algorithm>
#include <utility>

#include "core/local_origin/local_origin.hpp"
#include "gtk.notice.hpp"
#include "gtk.view_content.hpp"
#include "gtk.window.hpp"

namespace shell::gtk {

GtkPlatform::GtkPlatform(const AppContext& context) : context_(context) {}

GtkPlatform::~GtkPlatform() {
  // Windows still open when the platform goes are no longer reported to anyone.
  events_.reset();
  const std::vector<NativeWindow> open = windows_;
  for (const NativeWindow& each : open)
    gtk_window_destroy(each.window);
  release_webview_environment(webview_environment_);
  if (loop_ != nullptr)
    g_main_loop_unref(loop_);
}

std::string_view GtkPlatform::local_origin() const {
  // The scheme base without its final "/".
  std::string_view base = local_scheme_base;
  return base.substr(0, base.size() - 1);
}

std::expected<void, Error> GtkPlatform::create_window(const WindowSpec& spec,
                                                      backend::WebViewHooks hooks) {
  auto webview = create_webview(webview_environment_, context_, hooks);
  if (!webview)
    return std::unexpected(webview.error());
  GtkWidget* content = make_view_content(*webview);
  GtkWindow* window = create_gtk_window(spec, content);
  attach_view_window(window, *webview, content, hooks, /*popup=*/false);
  load_external_url(*webview, spec);
  windows_.push_back({spec.label, window});
  g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroyed), this);
  gtk_window_present(window);
  // Told once, in front of the first window, which stays usable behind it.
  if (auto storage = std::exchange(webview_environment_.storage_notice, std::nullopt))
    show_notice(window,
                DownloadNotice{.error = true, .title = storage->title, .text = storage->text});
  return {};
}

void GtkPlatform::destroy_window(std::string_view label) {
  const auto found = std::ranges::find(windows_, label, &NativeWindow::label);
  if (found != windows_.end())
    gtk_window_destroy(found->window);
}

void GtkPlatform::on_window_destroyed(GtkWidget* widget, gpointer self_pointer) {
  auto* self = static_cast<GtkPlatform*>(self_pointer);
  const auto found = std::ranges::find(self->windows_, GTK_WINDOW(widget), &NativeWindow::window);
  if (found == self->windows_.end())
    return;
  const std::string label = found->label;
  self->windows_.erase(found);
  if (self->events_ && self->events_->window_destroyed)
    self->events_->window_destroyed(label);
}

}  // namespace shell::gtk
