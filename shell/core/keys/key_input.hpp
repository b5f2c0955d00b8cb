// Key presses, mouse buttons and wheel turns as the key table reads them, in terms of neither
// toolkit. key_codes.hpp turns GDK key values and Windows virtual keys into these.
#pragma once

namespace shell {

// The keys the table knows; every other key is `other`. A letter key is the same key with or
// without Shift (GDK's "r" and "R" are both `r`).
enum class Key {
  other,
  f5,
  f4,
  r,
  w,
  f,
  p,
  digit_0,
  plus,  // "+" and, where it shares the key with "+", "=" (Ctrl+= zooms in too)
  minus,
  numpad_0,
  numpad_plus,
  numpad_minus,
  left,
  right,
  browser_back,  // the keyboard's own Back, Forward and Reload keys
  browser_forward,
  browser_reload,
};

// The modifiers held with a key, as the toolkit reports them. On Windows, AltGr arrives as
// Control and Alt together; the table never reads Control+Alt as Control, so AltGr's characters
// (such as "}" on AltGr+0 of a German keyboard) keep typing.
struct Modifiers {
  bool control = false;
  bool shift = false;
  bool alt = false;
  bool super = false;  // the Windows or Command key

  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// `page_consumed`: the page saw the event and cancelled it (preventDefault). Such an event
// stays the page's: the table does nothing with it. `in_popup`: the key was pressed in a pop-up
// window of a page rather than in the main window.
struct KeyPress {
  Key key = Key::other;
  Modifiers modifiers;
  bool page_consumed = false;
  bool in_popup = false;
};

enum class MouseButton { other, back, forward };

struct MouseButtonPress {
  MouseButton button = MouseButton::other;
  Modifiers modifiers;
  bool page_consumed = false;
};

// Up is away from the user: a positive wheel delta on Windows, a negative dy on GTK.
enum class WheelDirection { up, down };

struct WheelTurn {
  WheelDirection direction = WheelDirection::up;
  Modifiers modifiers;
  bool page_consumed = false;
};

}  // namespace shell
