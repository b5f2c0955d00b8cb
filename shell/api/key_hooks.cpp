#include "api/key_hooks.hpp"

#include "core/keys/kept_zoom.hpp"
#include "core/keys/zoom_levels.hpp"

namespace shell {

backend::KeyHooks make_key_hooks(const WindowSpec& spec) {
  backend::KeyHooks hooks;
  hooks.browser_key = [](const KeyPress& press) { return action_for_key(press); };
  hooks.browser_button = [](const MouseButtonPress& press) {
    return action_for_mouse_button(press);
  };
  hooks.browser_wheel = [](const WheelTurn& turn) { return action_for_wheel(turn); };
  hooks.zoom = [](BrowserAction action, double current) { return zoom_after(action, current); };
  // Kept for the installation's origin: one data folder may have served other addresses.
  hooks.kept_zoom = [origin = spec.external_url.origin()](std::string_view content) {
    return kept_zoom(content, origin);
  };
  hooks.keep_zoom = [installation = spec.external_url](
                        std::string_view content, std::string_view document,
                        double factor) -> std::optional<std::string> {
    if (!zoom_is_the_installations(installation, document))
      return std::nullopt;
    return keep_zoom(content, installation.origin(), factor);
  };
  return hooks;
}

}  // namespace shell
