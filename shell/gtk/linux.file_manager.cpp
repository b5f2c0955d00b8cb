#include "linux.file_manager.hpp"

#include <gio/gio.h>

#include "linux.url_handoff.hpp"

namespace shell::gtk {
namespace {

constexpr char kName[] = "org.freedesktop.FileManager1";
constexpr char kPath[] = "/org/freedesktop/FileManager1";

// `folder_uri` is the folder to open instead when no file manager answers.
void on_shown(GObject* source, GAsyncResult* result, gpointer folder_uri) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (reply != nullptr) {
    g_variant_unref(reply);
  } else {
    // No file manager on the bus (or one that failed): the folder, without the selection. The
    // client has one display.
    g_clear_error(&error);
    hand_over_uri(static_cast<const char*>(folder_uri), nullptr);
  }
  g_free(folder_uri);
}

}  // namespace

void show_in_file_manager(const std::string& path, GtkWidget* widget) {
  char* file_uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  char* folder = g_path_get_dirname(path.c_str());
  char* folder_uri = g_filename_to_uri(folder, nullptr, nullptr);
  g_free(folder);
  GError* error = nullptr;
  GDBusConnection* bus = file_uri != nullptr && folder_uri != nullptr
                             ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error)
                             : nullptr;
  g_clear_error(&error);
  if (file_uri == nullptr || folder_uri == nullptr) {
    g_printerr("qiro-ops-desktop: the download's folder cannot be shown: not an absolute path\n");
  } else if (bus == nullptr) {
    hand_over_uri(folder_uri, widget);
  } else {
    const char* uris[] = {file_uri, nullptr};
    // The bus starts the file manager if it is not running; the call waits for that.
    g_dbus_connection_call(bus, kName, kPath, kName, "ShowItems", g_variant_new("(^ass)", uris, ""),
                           nullptr, G_DBUS_CALL_FLAGS_NONE,
                           /*timeout_msec=*/-1, nullptr, on_shown, folder_uri);
    folder_uri = nullptr;  // the answer's now
    g_object_unref(bus);
  }
  g_free(file_uri);
  g_free(folder_uri);
}

}  // namespace shell::gtk
