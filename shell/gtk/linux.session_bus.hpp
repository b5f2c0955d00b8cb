// The session bus that the toolkit and the engine are started with.
#pragma once

namespace shell::gtk {

// When DBUS_SESSION_BUS_ADDRESS names a bus that cannot be reached, points it at no bus at all
// (core/engine/session_bus.hpp) and says so on standard error. Call before the toolkit and the
// engine start. A bus that answers stays connected, and the toolkit uses that connection.
void leave_out_unreachable_session_bus();

}  // namespace shell::gtk
