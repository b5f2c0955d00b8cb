// Making the Linux platform: GTK must reach a display before any window can exist.
#include <cstdlib>
#include <string>

#include "gtk.platform.hpp"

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

}  // namespace

std::expected<std::unique_ptr<Platform>, Error> create_platform(const AppContext& context) {
  // Window class and application name follow the identity, so desktop entries and window
  // managers can tell the program apart.
  if (!context.config.identifier.empty())
    g_set_prgname(context.config.identifier.c_str());
  if (context.config.product_name)
    g_set_application_name(context.config.product_name->c_str());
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
