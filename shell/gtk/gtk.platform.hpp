// The Linux backend: GTK 4 windows whose child is a WebKitGTK 6.0 web view, run by a plain
// GLib main loop. There is no GApplication, so nothing makes a second start hand over to a
// first one: every process keeps its own windows.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <vector>

#include "backend/platform.hpp"
#include "gtk.webview.hpp"

namespace shell::gtk {

class GtkPlatform final : public backend::Platform {
 public:
  explicit GtkPlatform(const AppContext& context);
  ~GtkPlatform() override;
  GtkPlatform(const GtkPlatform&) = delete;
  GtkPlatform& operator=(const GtkPlatform&) = delete;

  Ending run_loop(std::move_only_function<std::optional<Fatal>()> on_start) override;
  std::expected<void, Error> create_window(const WindowSpec& spec) override;
  std::vector<std::string> window_labels() const override;

 private:
  struct OpenWindow {
    std::string label;
    GtkWindow* window;
  };

  static gboolean on_loop_started(gpointer self);
  static void on_window_destroyed(GtkWidget* widget, gpointer self);
  void forget_window(GtkWindow* window);
  void end_loop(Ending ending);
  void destroy_all_windows();

  const AppContext& context_;
  WebviewEnvironment webview_environment_;
  GMainLoop* loop_ = nullptr;
  std::move_only_function<std::optional<Fatal>()> on_start_;
  std::vector<OpenWindow> windows_;
  std::optional<Ending> ending_;
};

}  // namespace shell::gtk
