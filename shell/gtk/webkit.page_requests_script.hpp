// The two scripts of the page-to-host request channel, kept as JavaScript text.
#pragma once

#include <string>
#include <string_view>

namespace shell::gtk {

// Name of the script world in which the relay runs and the host's message handler lives.
// Page scripts cannot run in it, and it exists only in the top frame: the relay is injected
// there alone.
inline constexpr std::string_view permission_world = "qiro-ops-host";

// Name of the message handler in that world.
inline constexpr std::string_view permission_handler = "qiroOpsHost";

// The one function a page gets: qiroOpsRequest(message), injected into every frame's page
// world. It hands the message to the top frame with a fresh message port for the answer and
// returns a Promise that is rejected with the host's refusal text.
std::string request_function_script();

// The relay in the top frame's isolated world: it takes requests that reach the top window,
// adds what the engine says about the sending frame, passes both to the host and sends the
// host's answer back through the request's own port. The text carries the core's size limit.
std::string request_relay_script();

}  // namespace shell::gtk
