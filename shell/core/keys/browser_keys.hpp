// The keys a browser user expects, as the platforms' browsers have them:
//
//   F5, Ctrl+R, the Reload key                 reload
//   Ctrl+F5, Shift+F5 (or both), Ctrl+Shift+R  reload without the cache
//   Ctrl+plus, Ctrl+=, Ctrl+numpad plus        zoom in (Shift may be held: "+" needs it on US
//   Ctrl+wheel up                              keyboards)
//   Ctrl+minus, Ctrl+numpad minus, Ctrl+wheel down   zoom out (Shift may be held)
//   Ctrl+0, Ctrl+numpad 0                      zoom back to 100 %
//   Alt+Left, the Back key, mouse back         back
//   Alt+Right, the Forward key, mouse forward  forward
//   Ctrl+F                                     find in page
//   Ctrl+P                                     print
//   Ctrl+W, Ctrl+F4                            close the window, in a pop-up only: the main
//                                              window is the client itself, which a key
//                                              meant for a tab must not end
//
// Modifiers match exactly (apart from Shift on the zoom keys and the mouse's extra buttons,
// which work with any modifiers): Ctrl+Alt+R is not Ctrl+R. Whatever the page cancelled is
// none: the page keeps its own keys.
#pragma once

#include <string_view>

#include "core/keys/key_input.hpp"

namespace shell {

enum class BrowserAction {
  none,  // the key is not ours: it goes on to the page or the toolkit as usual
  reload,
  reload_bypassing_cache,
  zoom_in,
  zoom_out,
  zoom_reset,
  back,
  forward,
  find_in_page,
  print,
  close_window,  // closes the window as its close box does (the page is asked first)
};

BrowserAction action_for_key(const KeyPress& press);
BrowserAction action_for_mouse_button(const MouseButtonPress& press);
BrowserAction action_for_wheel(const WheelTurn& turn);

std::string_view to_string(BrowserAction action);

}  // namespace shell
