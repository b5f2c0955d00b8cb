#include "core/keys/key_codes.hpp"

#include <array>
#include <utility>

namespace shell {
namespace {

constexpr std::array<std::pair<std::uint32_t, Key>, 25> kGdkKeyvals{{
    {0xffc2, Key::f5},
    {0xffc1, Key::f4},
    {0x0077, Key::w},  // w
    {0x0057, Key::w},  // W
    {0x0072, Key::r},  // r
    {0x0052, Key::r},  // R
    {0x0066, Key::f},  // f
    {0x0046, Key::f},  // F
    {0x0070, Key::p},  // p
    {0x0050, Key::p},  // P
    {0x0030, Key::digit_0},
    {0x002b, Key::plus},   // plus
    {0x003d, Key::plus},   // equal
    {0x002d, Key::minus},  // minus
    {0xffb0, Key::numpad_0},
    {0xffab, Key::numpad_plus},
    {0xffad, Key::numpad_minus},
    {0xff51, Key::left},
    {0xff53, Key::right},
    {0xff96, Key::left},   // KP_Left
    {0xff98, Key::right},  // KP_Right
    {0x1008ff26, Key::browser_back},
    {0x1008ff27, Key::browser_forward},
    {0x1008ff29, Key::browser_reload},  // Refresh
    {0x1008ff73, Key::browser_reload},  // Reload
}};

constexpr std::array<std::pair<std::uint32_t, Key>, 17> kVirtualKeys{{
    {0x74, Key::f5},  // VK_F5
    {0x73, Key::f4},  // VK_F4
    {0x57, Key::w},
    {0x52, Key::r},
    {0x46, Key::f},
    {0x50, Key::p},
    {0x30, Key::digit_0},
    {0xbb, Key::plus},   // VK_OEM_PLUS: "+" on German keyboards, "=" and "+" on US ones
    {0xbd, Key::minus},  // VK_OEM_MINUS
    {0x60, Key::numpad_0},
    {0x6b, Key::numpad_plus},   // VK_ADD
    {0x6d, Key::numpad_minus},  // VK_SUBTRACT
    {0x25, Key::left},
    {0x27, Key::right},
    {0xa6, Key::browser_back},
    {0xa7, Key::browser_forward},
    {0xa8, Key::browser_reload},
}};

template <std::size_t N>
Key look_up(const std::array<std::pair<std::uint32_t, Key>, N>& table, std::uint32_t code) {
  for (const auto& [value, key] : table) {
    if (value == code)
      return key;
  }
  return Key::other;
}

}  // namespace

Key key_from_gdk_keyval(std::uint32_t keyval) {
  return look_up(kGdkKeyvals, keyval);
}

Key key_from_virtual_key(std::uint32_t virtual_key) {
  return look_up(kVirtualKeys, virtual_key);
}

Key key_from_dom_key(std::string_view key) {
  if (key == "ArrowLeft")
    return Key::left;
  if (key == "ArrowRight")
    return Key::right;
  return Key::other;
}

MouseButton mouse_button_from_gdk(std::uint32_t button) {
  if (button == 8)
    return MouseButton::back;
  if (button == 9)
    return MouseButton::forward;
  return MouseButton::other;
}

MouseButton mouse_button_from_xbutton(std::uint32_t xbutton) {
  if (xbutton == 1)
    return MouseButton::back;
  if (xbutton == 2)
    return MouseButton::forward;
  return MouseButton::other;
}

}  // namespace shell
