// The session bus the engine is started with. The engine's sandbox runs a proxy to the bus named
// by DBUS_SESSION_BUS_ADDRESS and aborts the whole process when that proxy cannot start (a bus
// socket whose folder does not exist, say). Without the bus the engine runs all the same, only
// what goes through the bus (notifications, portals, accessibility) is missing. So a bus that
// cannot be reached is left out, with a word on standard error, rather than ending the client.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// An address no D-Bus library can connect to. Unlike an unset variable it starts nothing:
// GLib would otherwise look for a bus of its own and may start a bus daemon that outlives the
// client.
inline constexpr std::string_view no_session_bus_address = "disabled:";

struct SessionBusChoice {
  std::optional<std::string> address;  // the address to set instead; nothing: keep the given one
  std::optional<std::string> notice;   // what standard error is told, if anything
};

// `given` is DBUS_SESSION_BUS_ADDRESS (nothing when unset); `connect_error` what connecting to
// it failed with (nothing when it connected, or when nothing was given).
SessionBusChoice choose_session_bus(std::optional<std::string_view> given,
                                    std::optional<std::string_view> connect_error);

}  // namespace shell
