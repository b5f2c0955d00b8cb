// What started a navigation, for WebKitGTK, which reports a navigation's type, whether a server
// redirected it, whether the user's gesture started it and which mouse button did. The types
// are the documented values of WebKitNavigationType, so the core needs no header of the engine:
//
//   0 link clicked, 1 form submitted, 2 back or forward, 3 reload, 4 form resubmitted, 5 other
#pragma once

#include "core/navigation/navigation_policy.hpp"

namespace shell {

// The values of WebKitNavigationType read here; the backend ties each to the engine's enum.
namespace webkit_navigation_type {
inline constexpr int link_clicked = 0;
inline constexpr int form_submitted = 1;
inline constexpr int back_forward = 2;
inline constexpr int reload = 3;
inline constexpr int form_resubmitted = 4;
inline constexpr int other = 5;
}  // namespace webkit_navigation_type

// A WebKitNavigationAction, as far as the policy reads it.
struct WebKitNavigationFacts {
  int type = webkit_navigation_type::other;  // webkit_navigation_action_get_navigation_type
  bool redirect = false;                     // webkit_navigation_action_is_redirect
  bool user_gesture = false;                 // webkit_navigation_action_is_user_gesture
  unsigned mouse_button = 0;  // webkit_navigation_action_get_mouse_button; 0 for none
};

// A navigation of a view. A redirect is the server's. The user acted on a link when the engine
// saw their gesture, or a mouse button: the context menu's "Open Link" comes without a gesture
// but with the button that opened the menu. A link a script clicks has neither. Forms are
// forms, history and reloads `other`; location changes, frames' own loads and the client's
// first load (type "other", or a newer engine's type) are a script's.
NavigationCause webkit_navigation_cause(const WebKitNavigationFacts& action);

// A navigation that asks for a new window; the redirect flag is not read. Links and forms as
// above. The engine reports window.open as "other" with the user's gesture (it opens no script
// window without one), so that is a script's; a new window without any gesture comes from the
// engine's own menu, "Open Link" on a link that targets a new window.
NavigationCause webkit_new_window_cause(const WebKitNavigationFacts& action);

}  // namespace shell
