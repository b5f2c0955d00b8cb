// The Linux backend: GTK 4 windows whose child is a WebKitGTK 6.0 web view, run by a plain
// GLib main loop. There is no GApplication, so nothing makes a second start hand over to a
// first one: every process keeps its own windows.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/platform.hpp"
#include "linux.end_signals.hpp"
#include "webkit.webview.hpp"

namespace shell::gtk {

class GtkPlatform final : public backend::Platform {
 public:
  explicit GtkPlatform(const AppContext& context);
  ~GtkPlatform() override;
  GtkPlatform(const GtkPlatform&) = delete;
  GtkPlatform& operator=(const GtkPlatform&) = delete;

  std::string_view local_origin() const override;
  void run_loop(backend::LoopEvents events) override;
  void quit_loop() override;
  std::expected<void, Error> create_window(const WindowSpec& spec,
                                           backend::WebViewHooks hooks) override;
  void destroy_window(std::string_view label) override;

 private:
  struct NativeWindow {
    std::string label;
    GtkWindow* window;
  };

  static gboolean on_loop_started(gpointer self);
  // A signal that ends the session closes every window, as the user closing them would.
  void end_session();
  static void on_window_destroyed(GtkWidget* widget, gpointer self);

  const AppContext& context_;
  WebviewEnvironment webview_environment_;
  GMainLoop* loop_ = nullptr;
  // Set while the loop runs.
  std::optional<backend::LoopEvents> events_;
  std::optional<EndSignals> end_signals_;
  std::vector<NativeWindow> windows_;
};

}  // namespace shell::gtk
