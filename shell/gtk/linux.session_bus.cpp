#include "linux.session_bus.hpp"

#include <gio/gio.h>

#include <optional>
#include <string>

#include "core/engine/session_bus.hpp"

namespace shell::gtk {

void leave_out_unreachable_session_bus() {
  const char* given = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  // Unset, the variable is left to GLib: only an address someone gave is tried here, so that
  // trying it starts no bus.
  if (given == nullptr)
    return;
  std::optional<std::string> connect_error;
  GError* error = nullptr;
  // The shared connection: the toolkit takes this one instead of connecting again. Its reference
  // is kept for the whole run, as the toolkit keeps its own.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    connect_error = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
  }
  const SessionBusChoice choice = choose_session_bus(given, connect_error);
  if (choice.address)
    g_setenv("DBUS_SESSION_BUS_ADDRESS", choice.address->c_str(), TRUE);
  if (choice.notice)
    g_printerr("%s\n", choice.notice->c_str());
}

}  // namespace shell::gtk
