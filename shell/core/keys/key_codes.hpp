// The toolkits' own numbers for keys and mouse buttons, read as the key table's keys. These are
// the documented values of each platform (GDK key values are X keysyms, Windows virtual keys are
// the VK_ constants), so the core needs neither platform's header.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/keys/key_input.hpp"

namespace shell {

// A GDK key value (gdk_key_event_get_keyval), e.g. 0xffc2 (F5) or 0x72 ("r").
Key key_from_gdk_keyval(std::uint32_t keyval);

// A Windows virtual-key code (the wParam of WM_KEYDOWN, WebView2's AcceleratorKeyPressed
// VirtualKey), e.g. 0x74 (VK_F5) or 0x52 ("R").
Key key_from_virtual_key(std::uint32_t virtual_key);

// A DOM KeyboardEvent.key value as a page reports it. Only the arrows are read: they are the
// keys whose press the engine never hands back (see the GTK browser keys), so the page's own
// listeners tell whether it kept them. Any other value, however it is spelt, is `other`.
Key key_from_dom_key(std::string_view key);

// A GDK mouse button number: 8 is back, 9 is forward.
MouseButton mouse_button_from_gdk(std::uint32_t button);

// The extra button of WM_XBUTTONDOWN (GET_XBUTTON_WPARAM): XBUTTON1 (1) is back, XBUTTON2 (2)
// is forward.
MouseButton mouse_button_from_xbutton(std::uint32_t xbutton);

}  // namespace shell
