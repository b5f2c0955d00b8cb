#include "api/key_hooks.hpp"

#include "core/keys/zoom_levels.hpp"

namespace shell {

backend::KeyHooks make_key_hooks() {
  backend::KeyHooks hooks;
  hooks.browser_key = [](const KeyPress& press) { return action_for_key(press); };
  hooks.browser_button = [](const MouseButtonPress& press) {
    return action_for_mouse_button(press);
  };
  hooks.browser_wheel = [](const WheelTurn& turn) { return action_for_wheel(turn); };
  hooks.zoom = [](BrowserAction action, double current) { return zoom_after(action, current); };
  return hooks;
}

}  // namespace shell
