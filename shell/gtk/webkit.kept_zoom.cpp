#include "webkit.kept_zoom.hpp"

#include <cstdio>

#include "core/keys/kept_zoom.hpp"
#include "webkit.webview.hpp"

namespace shell::gtk {
namespace {

// More than the core reads: a larger file is not ours, and is not read into memory whole.
constexpr std::size_t kReadAtMost = 64 * 1024 + 1;

struct ZoomKeeping {
  std::string path;
  backend::KeyHooks hooks;  // kept_zoom and keep_zoom only
  double written = 0;       // the factor the file says, so that a level set again is no write
};

// The file's content, or empty when there is none (or it cannot be read: nothing is kept then).
std::string read_kept(const std::string& path) {
  std::string content;
  FILE* file = std::fopen(path.c_str(), "rbe");
  if (file == nullptr)
    return content;
  content.resize(kReadAtMost);
  content.resize(std::fread(content.data(), 1, content.size(), file));
  std::fclose(file);
  return content;
}

void on_zoom_changed(WebKitWebView* view, GParamSpec* /*property*/, gpointer data) {
  auto* keeping = static_cast<ZoomKeeping*>(data);
  const double factor = webkit_web_view_get_zoom_level(view);
  if (factor == keeping->written)
    return;
  const auto content = keeping->hooks.keep_zoom(read_kept(keeping->path), view_uri(view), factor);
  if (!content)
    return;
  // Written beside the file and renamed over it: a crash leaves the old file or the new one.
  GError* error = nullptr;
  keeping->written = factor;
  if (!g_file_set_contents_full(keeping->path.c_str(), content->data(),
                                static_cast<gssize>(content->size()),
                                G_FILE_SET_CONTENTS_CONSISTENT, 0600, &error)) {
    g_warning("the zoom could not be kept in %s: %s", keeping->path.c_str(), error->message);
    g_error_free(error);
  }
}

}  // namespace

void keep_zoom(WebKitWebView* view, const std::string& data_folder,
               const backend::KeyHooks& hooks) {
  if (data_folder.empty() || !hooks.kept_zoom || !hooks.keep_zoom)
    return;
  auto* keeping = new ZoomKeeping;
  char* path = g_build_filename(data_folder.c_str(), std::string(kKeptZoomFile).c_str(), nullptr);
  keeping->path = path;
  g_free(path);
  keeping->hooks.kept_zoom = hooks.kept_zoom;
  keeping->hooks.keep_zoom = hooks.keep_zoom;
  keeping->written = webkit_web_view_get_zoom_level(view);
  if (auto kept = hooks.kept_zoom(read_kept(keeping->path))) {
    keeping->written = *kept;
    webkit_web_view_set_zoom_level(view, *kept);
  }
  g_signal_connect_data(
      view, "notify::zoom-level", G_CALLBACK(on_zoom_changed), keeping,
      [](gpointer data, GClosure*) { delete static_cast<ZoomKeeping*>(data); }, GConnectFlags{});
}

}  // namespace shell::gtk
