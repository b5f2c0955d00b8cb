// The browser keys: which key, button or wheel turn does what, that modifiers match exactly,
// that AltGr keeps typing and that whatever the page cancelled stays the page's.
#include "core/keys/browser_keys.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Action = BrowserAction;

constexpr Modifiers kNone{};
constexpr Modifiers kCtrl{.control = true};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrlShift{.control = true, .shift = true};
constexpr Modifiers kAlt{.alt = true};
constexpr Modifiers kCtrlAlt{.control = true, .alt = true};  // AltGr on Windows
constexpr Modifiers kAltShift{.shift = true, .alt = true};
constexpr Modifiers kCtrlSuper{.control = true, .super = true};

struct KeyCase {
  Key key;
  Modifiers modifiers;
  Action action;
};

void check_keys(std::initializer_list<KeyCase> cases) {
  for (const KeyCase& c : cases) {
    EXPECT_EQ(to_string(action_for_key({c.key, c.modifiers, false})), to_string(c.action))
        << "key " << static_cast<int>(c.key) << " ctrl " << c.modifiers.control << " shift "
        << c.modifiers.shift << " alt " << c.modifiers.alt << " super " << c.modifiers.super;
  }
}

TEST(BrowserKeys, ReloadAndReloadWithoutTheCache) {
  check_keys({
      {Key::f5, kNone, Action::reload},
      {Key::r, kCtrl, Action::reload},
      {Key::browser_reload, kNone, Action::reload},
      {Key::f5, kCtrl, Action::reload_bypassing_cache},
      {Key::f5, kShift, Action::reload_bypassing_cache},
      {Key::f5, kCtrlShift, Action::reload_bypassing_cache},
      {Key::r, kCtrlShift, Action::reload_bypassing_cache},
      {Key::r, kNone, Action::none},
      {Key::r, kShift, Action::none},
      {Key::r, kCtrlAlt, Action::none},
      {Key::f5, kAlt, Action::none},
  });
}

TEST(BrowserKeys, ZoomKeysWorkWithOrWithoutShift) {
  check_keys({
      {Key::plus, kCtrl, Action::zoom_in},
      {Key::plus, kCtrlShift, Action::zoom_in},  // "+" is Shift+"=" on US keyboards
      {Key::numpad_plus, kCtrl, Action::zoom_in},
      {Key::minus, kCtrl, Action::zoom_out},
      {Key::minus, kCtrlShift, Action::zoom_out},
      {Key::numpad_minus, kCtrl, Action::zoom_out},
      {Key::digit_0, kCtrl, Action::zoom_reset},
      {Key::numpad_0, kCtrl, Action::zoom_reset},
      {Key::plus, kNone, Action::none},
      {Key::minus, kShift, Action::none},
      {Key::digit_0, kNone, Action::none},
      {Key::digit_0, kCtrlShift, Action::none},
      // AltGr+0 types "}" on a German keyboard, AltGr+plus types "~".
      {Key::digit_0, kCtrlAlt, Action::none},
      {Key::plus, kCtrlAlt, Action::none},
      {Key::minus, kCtrlSuper, Action::none},
  });
}

TEST(BrowserKeys, HistoryFindAndPrint) {
  check_keys({
      {Key::left, kAlt, Action::back},
      {Key::right, kAlt, Action::forward},
      {Key::browser_back, kNone, Action::back},
      {Key::browser_forward, kNone, Action::forward},
      {Key::f, kCtrl, Action::find_in_page},
      {Key::p, kCtrl, Action::print},
      // Moving the caret and selecting stay the page's.
      {Key::left, kNone, Action::none},
      {Key::left, kCtrl, Action::none},
      {Key::left, kAltShift, Action::none},
      {Key::right, kShift, Action::none},
      {Key::f, kNone, Action::none},
      {Key::p, kCtrlShift, Action::none},
      {Key::p, kCtrlAlt, Action::none},
      {Key::other, kCtrl, Action::none},
      {Key::other, kNone, Action::none},
  });
}

TEST(BrowserKeys, CtrlWAndCtrlF4CloseAPopUpButNeverTheMainWindow) {
  const struct {
    Key key;
    Modifiers modifiers;
    bool in_popup;
    Action action;
  } cases[] = {
      {Key::w, kCtrl, true, Action::close_window},
      {Key::f4, kCtrl, true, Action::close_window},
      // The main window is the client itself: the key goes on to its page.
      {Key::w, kCtrl, false, Action::none},
      {Key::f4, kCtrl, false, Action::none},
      // Only Ctrl alone: Ctrl+Shift+W closes a whole browser, AltGr+W types a character, Alt+F4
      // and a plain "w" are the system's and the page's.
      {Key::w, kCtrlShift, true, Action::none},
      {Key::w, kCtrlAlt, true, Action::none},
      {Key::w, kCtrlSuper, true, Action::none},
      {Key::w, kNone, true, Action::none},
      {Key::w, kShift, true, Action::none},
      {Key::f4, kAlt, true, Action::none},
      {Key::f4, kNone, true, Action::none},
      // The other keys do the same in a pop-up.
      {Key::f5, kNone, true, Action::reload},
      {Key::f, kCtrl, true, Action::find_in_page},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_string(action_for_key({c.key, c.modifiers, false, c.in_popup})),
              to_string(c.action))
        << "key " << static_cast<int>(c.key) << " ctrl " << c.modifiers.control << " shift "
        << c.modifiers.shift << " alt " << c.modifiers.alt << " popup " << c.in_popup;
  }
  // A page that cancelled Ctrl+W keeps it, as it keeps the other keys.
  EXPECT_EQ(action_for_key({Key::w, kCtrl, true, true}), Action::none);
}

TEST(BrowserKeys, MouseButtonsAndTheWheel) {
  const struct {
    MouseButton button;
    Modifiers modifiers;
    Action action;
  } buttons[] = {
      {MouseButton::back, kNone, Action::back},      {MouseButton::forward, kNone, Action::forward},
      {MouseButton::back, kCtrlShift, Action::back}, {MouseButton::other, kNone, Action::none},
      {MouseButton::other, kCtrl, Action::none},
  };
  for (const auto& c : buttons) {
    EXPECT_EQ(to_string(action_for_mouse_button({c.button, c.modifiers, false})),
              to_string(c.action))
        << static_cast<int>(c.button);
  }

  const struct {
    WheelDirection direction;
    Modifiers modifiers;
    Action action;
  } turns[] = {
      {WheelDirection::up, kCtrl, Action::zoom_in},
      {WheelDirection::down, kCtrl, Action::zoom_out},
      {WheelDirection::up, kCtrlShift, Action::zoom_in},
      {WheelDirection::up, kNone, Action::none},  // scrolling
      {WheelDirection::down, kShift, Action::none},
      {WheelDirection::up, kCtrlAlt, Action::none},
      {WheelDirection::down, kCtrlSuper, Action::none},
  };
  for (const auto& c : turns) {
    EXPECT_EQ(to_string(action_for_wheel({c.direction, c.modifiers, false})), to_string(c.action))
        << static_cast<int>(c.direction) << " ctrl " << c.modifiers.control;
  }
}

TEST(BrowserKeys, WhatThePageCancelledStaysThePages) {
  // An editor that binds Ctrl+F, Ctrl+P or F5 itself keeps them.
  for (const KeyPress& press : {KeyPress{Key::f, kCtrl, true}, KeyPress{Key::p, kCtrl, true},
                                KeyPress{Key::f5, kNone, true}, KeyPress{Key::plus, kCtrl, true},
                                KeyPress{Key::left, kAlt, true}}) {
    EXPECT_EQ(to_string(action_for_key(press)), "none") << static_cast<int>(press.key);
    KeyPress not_cancelled = press;
    not_cancelled.page_consumed = false;
    EXPECT_NE(to_string(action_for_key(not_cancelled)), "none") << static_cast<int>(press.key);
  }
  EXPECT_EQ(action_for_mouse_button({MouseButton::back, kNone, true}), Action::none);
  EXPECT_EQ(action_for_wheel({WheelDirection::up, kCtrl, true}), Action::none);
}

}  // namespace
}  // namespace shell
