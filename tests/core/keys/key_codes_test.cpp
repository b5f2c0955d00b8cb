// The toolkits' key values and buttons as the key table's keys, and what a real key press of
// each platform ends up doing.
#include "core/keys/key_codes.hpp"

#include <gtest/gtest.h>

#include "core/keys/browser_keys.hpp"

namespace shell {
namespace {

TEST(KeyCodes, GdkKeyValues) {
  const struct {
    std::uint32_t keyval;
    Key key;
  } cases[] = {
      {0xffc2, Key::f5},
      {0x72, Key::r},
      {0x52, Key::r},
      {0x66, Key::f},
      {0x46, Key::f},
      {0x70, Key::p},
      {0x50, Key::p},
      {0x30, Key::digit_0},
      {0x2b, Key::plus},
      {0x3d, Key::plus},
      {0x2d, Key::minus},
      {0xffb0, Key::numpad_0},
      {0xffab, Key::numpad_plus},
      {0xffad, Key::numpad_minus},
      {0xff51, Key::left},
      {0xff53, Key::right},
      {0xff96, Key::left},
      {0xff98, Key::right},
      {0x1008ff26, Key::browser_back},
      {0x1008ff27, Key::browser_forward},
      {0x1008ff29, Key::browser_reload},
      {0x1008ff73, Key::browser_reload},
      {0xffc1, Key::f4},
      {0x77, Key::w},
      {0x57, Key::w},
      // F3, "7", "~" (which AltGr+plus gives on a German keyboard), "}", KP_Insert, nothing.
      {0xffc0, Key::other},
      {0x37, Key::other},
      {0x7e, Key::other},
      {0x7d, Key::other},
      {0xff9e, Key::other},
      {0, Key::other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(key_from_gdk_keyval(c.keyval), c.key) << std::hex << c.keyval;
}

TEST(KeyCodes, WindowsVirtualKeys) {
  const struct {
    std::uint32_t virtual_key;
    Key key;
  } cases[] = {
      {0x74, Key::f5},
      {0x52, Key::r},
      {0x46, Key::f},
      {0x50, Key::p},
      {0x30, Key::digit_0},
      {0xbb, Key::plus},
      {0xbd, Key::minus},
      {0x60, Key::numpad_0},
      {0x6b, Key::numpad_plus},
      {0x6d, Key::numpad_minus},
      {0x25, Key::left},
      {0x27, Key::right},
      {0xa6, Key::browser_back},
      {0xa7, Key::browser_forward},
      {0xa8, Key::browser_reload},
      {0x73, Key::f4},  // VK_F4
      {0x57, Key::w},
      // Lower-case letters are no virtual keys ("r" is VK_F3, "w" VK_F8); VK_SHIFT, VK_CONTROL,
      // VK_MENU.
      {0x72, Key::other},
      {0x77, Key::other},
      {0x10, Key::other},
      {0x11, Key::other},
      {0x12, Key::other},
      {0, Key::other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(key_from_virtual_key(c.virtual_key), c.key) << std::hex << c.virtual_key;
}

TEST(KeyCodes, DomKeyNames) {
  const struct {
    std::string_view key;
    Key expected;
  } cases[] = {
      {"ArrowLeft", Key::left},
      {"ArrowRight", Key::right},
      // Names are exact: no other spelling, no older name ("Left"), no other key.
      {"arrowleft", Key::other},
      {"Left", Key::other},
      {"ArrowLeft ", Key::other},
      {"ArrowUp", Key::other},
      {"F5", Key::other},
      {"", Key::other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(key_from_dom_key(c.key), c.expected) << c.key;
}

TEST(KeyCodes, MouseButtons) {
  EXPECT_EQ(mouse_button_from_gdk(8), MouseButton::back);
  EXPECT_EQ(mouse_button_from_gdk(9), MouseButton::forward);
  for (std::uint32_t other : {0u, 1u, 2u, 3u, 4u, 5u, 10u})
    EXPECT_EQ(mouse_button_from_gdk(other), MouseButton::other) << other;
  EXPECT_EQ(mouse_button_from_xbutton(1), MouseButton::back);
  EXPECT_EQ(mouse_button_from_xbutton(2), MouseButton::forward);
  for (std::uint32_t other : {0u, 3u})
    EXPECT_EQ(mouse_button_from_xbutton(other), MouseButton::other) << other;
}

TEST(KeyCodes, KeyPressesOfRealKeyboards) {
  const struct {
    std::string_view what;
    Key key;
    Modifiers modifiers;
    BrowserAction action;
  } cases[] = {
      // US keyboard under GTK: Ctrl+Shift+"=" arrives as keyval "plus" with Shift.
      {"GTK Ctrl+Shift+=",
       key_from_gdk_keyval(0x2b),
       {.control = true, .shift = true},
       BrowserAction::zoom_in},
      {"GTK Ctrl+=", key_from_gdk_keyval(0x3d), {.control = true}, BrowserAction::zoom_in},
      // Ctrl+Shift+R arrives as keyval "R".
      {"GTK Ctrl+Shift+R",
       key_from_gdk_keyval(0x52),
       {.control = true, .shift = true},
       BrowserAction::reload_bypassing_cache},
      // German keyboard on Windows: AltGr+0 is "}" and comes as Ctrl+Alt+VK "0".
      {"Windows AltGr+0",
       key_from_virtual_key(0x30),
       {.control = true, .alt = true},
       BrowserAction::none},
      {"Windows Ctrl+VK_OEM_PLUS",
       key_from_virtual_key(0xbb),
       {.control = true},
       BrowserAction::zoom_in},
      {"Windows Alt+Left", key_from_virtual_key(0x25), {.alt = true}, BrowserAction::back},
  };
  for (const auto& c : cases)
    EXPECT_EQ(to_string(action_for_key({c.key, c.modifiers, false})), to_string(c.action))
        << c.what;
}

}  // namespace
}  // namespace shell
