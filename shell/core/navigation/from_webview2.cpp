#include "core/navigation/from_webview2.hpp"

namespace shell {

NavigationCause reported_navigation_cause(bool redirected, bool user_initiated) {
  if (redirected)
    return NavigationCause::server_redirect;
  return user_initiated ? NavigationCause::link_click : NavigationCause::script;
}

NavigationCause reported_new_window_cause(bool user_initiated, bool popup_features) {
  if (popup_features)
    return NavigationCause::script;
  return user_initiated ? NavigationCause::link_click : NavigationCause::script;
}

}  // namespace shell
