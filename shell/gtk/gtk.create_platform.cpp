// Making the Linux platform: GTK must reach a display before any window can exist.
#include <cstdlib>
#include <string>

#include "core/debugging/debugger_switches.hpp"
#include "gtk.platform.hpp"
#include "linux.session_bus.hpp"

namespace shell::backend {
namespace {

std::string display_name() {
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr && *wayland) {
    return wayland;
  }
  if (const char* x11 = std::getenv("DISPLAY"); x11 != nullptr && *x11)
    return x11;
  return {};
}

// The toolkit reads its debug flags when it starts and the engine its inspector servers when it
// does: the debugger's switches go before either.
void drop_debugger_switches() {
  if (const char* flags = std::getenv("GTK_DEBUG"); flags != nullptr) {
    if (const auto kept = debug_flags_without_debugger(flags))
      g_setenv("GTK_DEBUG", kept->c_str(), TRUE);
    else
      g_unsetenv("GTK_DEBUG");
  }
  for (std::string_view variable : kInspectorServerVariables)
    g_unsetenv(std::string(variable).c_str());
}

}  // namespace

std::expected<std::unique_ptr<Platform>, Error> create_platform(const AppContext& context) {
  drop_debugger_switches();
  // Window class and application name follow the identity, so desktop entries and window
  // managers can tell the program apart.
  if (!context.config.identifier.empty())
    g_set_prgname(context.config.identifier.c_str());
  if (context.config.product_name)
    g_set_application_name(context.config.product_name->c_str());
  gtk::leave_out_unreachable_session_bus();
  if (!gtk_init_check()) {
    const std::string display = display_name();
    return std::unexpected(
        Error{ErrorKind::window, display.empty()
                                     ? "no display to open windows on (DISPLAY and WAYLAND_DISPLAY "
                                       "are not set)"
                                     : "cannot open the display \"" + display + "\""});
  }
  return std::make_unique<gtk::GtkPlatform>(context);
}

}  // namespace shell::backend
