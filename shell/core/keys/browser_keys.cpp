#include "core/keys/browser_keys.hpp"

#include <array>

namespace shell {
namespace {

constexpr Modifiers kNone{};
constexpr Modifiers kControl{.control = true};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kControlShift{.control = true, .shift = true};
constexpr Modifiers kAlt{.alt = true};

struct Binding {
  Key key;
  Modifiers modifiers;
  BrowserAction action;
};

constexpr std::array<Binding, 23> kBindings{{
    {Key::f5, kNone, BrowserAction::reload},
    {Key::r, kControl, BrowserAction::reload},
    {Key::browser_reload, kNone, BrowserAction::reload},
    {Key::f5, kControl, BrowserAction::reload_bypassing_cache},
    {Key::f5, kShift, BrowserAction::reload_bypassing_cache},
    {Key::f5, kControlShift, BrowserAction::reload_bypassing_cache},
    {Key::r, kControlShift, BrowserAction::reload_bypassing_cache},
    {Key::plus, kControl, BrowserAction::zoom_in},
    {Key::plus, kControlShift, BrowserAction::zoom_in},
    {Key::numpad_plus, kControl, BrowserAction::zoom_in},
    {Key::numpad_plus, kControlShift, BrowserAction::zoom_in},
    {Key::minus, kControl, BrowserAction::zoom_out},
    {Key::minus, kControlShift, BrowserAction::zoom_out},
    {Key::numpad_minus, kControl, BrowserAction::zoom_out},
    {Key::numpad_minus, kControlShift, BrowserAction::zoom_out},
    {Key::digit_0, kControl, BrowserAction::zoom_reset},
    {Key::numpad_0, kControl, BrowserAction::zoom_reset},
    {Key::left, kAlt, BrowserAction::back},
    {Key::browser_back, kNone, BrowserAction::back},
    {Key::right, kAlt, BrowserAction::forward},
    {Key::browser_forward, kNone, BrowserAction::forward},
    {Key::f, kControl, BrowserAction::find_in_page},
    {Key::p, kControl, BrowserAction::print},
}};

// Only a pop-up's window closes by key (see the header).
constexpr std::array<Binding, 2> kPopupBindings{{
    {Key::w, kControl, BrowserAction::close_window},
    {Key::f4, kControl, BrowserAction::close_window},
}};

bool is_plain_control(const Modifiers& modifiers) {
  return modifiers.control && !modifiers.alt && !modifiers.super;
}

}  // namespace

BrowserAction action_for_key(const KeyPress& press) {
  if (press.page_consumed)
    return BrowserAction::none;
  for (const Binding& binding : kBindings) {
    if (binding.key == press.key && binding.modifiers == press.modifiers)
      return binding.action;
  }
  if (press.in_popup) {
    for (const Binding& binding : kPopupBindings) {
      if (binding.key == press.key && binding.modifiers == press.modifiers)
        return binding.action;
    }
  }
  return BrowserAction::none;
}

BrowserAction action_for_mouse_button(const MouseButtonPress& press) {
  if (press.page_consumed)
    return BrowserAction::none;
  switch (press.button) {
    case MouseButton::back:
      return BrowserAction::back;
    case MouseButton::forward:
      return BrowserAction::forward;
    case MouseButton::other:
      break;
  }
  return BrowserAction::none;
}

BrowserAction action_for_wheel(const WheelTurn& turn) {
  if (turn.page_consumed || !is_plain_control(turn.modifiers))
    return BrowserAction::none;
  return turn.direction == WheelDirection::up ? BrowserAction::zoom_in : BrowserAction::zoom_out;
}

std::string_view to_string(BrowserAction action) {
  switch (action) {
    case BrowserAction::none:
      return "none";
    case BrowserAction::reload:
      return "reload";
    case BrowserAction::reload_bypassing_cache:
      return "reload_bypassing_cache";
    case BrowserAction::zoom_in:
      return "zoom_in";
    case BrowserAction::zoom_out:
      return "zoom_out";
    case BrowserAction::zoom_reset:
      return "zoom_reset";
    case BrowserAction::back:
      return "back";
    case BrowserAction::forward:
      return "forward";
    case BrowserAction::find_in_page:
      return "find_in_page";
    case BrowserAction::print:
      return "print";
    case BrowserAction::close_window:
      return "close_window";
  }
  return "none";
}

}  // namespace shell
