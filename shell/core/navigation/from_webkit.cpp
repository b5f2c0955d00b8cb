#include "core/navigation/from_webkit.hpp"

namespace shell {
namespace {

constexpr int kLinkClicked = webkit_navigation_type::link_clicked;
constexpr int kFormSubmitted = webkit_navigation_type::form_submitted;
constexpr int kBackForward = webkit_navigation_type::back_forward;
constexpr int kReload = webkit_navigation_type::reload;
constexpr int kFormResubmitted = webkit_navigation_type::form_resubmitted;

bool user_acted(const WebKitNavigationFacts& action) {
  return action.user_gesture || action.mouse_button != 0;
}

}  // namespace

NavigationCause webkit_navigation_cause(const WebKitNavigationFacts& action) {
  if (action.redirect)
    return NavigationCause::server_redirect;
  switch (action.type) {
    case kLinkClicked:
      return user_acted(action) ? NavigationCause::link_click : NavigationCause::script;
    case kFormSubmitted:
    case kFormResubmitted:
      return NavigationCause::form_submission;
    case kBackForward:
    case kReload:
      return NavigationCause::other;
    default:
      return NavigationCause::script;
  }
}

NavigationCause webkit_new_window_cause(const WebKitNavigationFacts& action) {
  switch (action.type) {
    case kLinkClicked:
      return user_acted(action) ? NavigationCause::link_click : NavigationCause::script;
    case kFormSubmitted:
    case kFormResubmitted:
      return NavigationCause::form_submission;
    default:
      return action.user_gesture ? NavigationCause::script : NavigationCause::link_click;
  }
}

}  // namespace shell
