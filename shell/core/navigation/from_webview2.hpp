// What started a navigation, for an engine that reports no more than whether a server
// redirected it and whether the user's gesture started it (WebView2's NavigationStarting and
// NewWindowRequested).
#pragma once

#include "core/navigation/navigation_policy.hpp"

namespace shell {

// A redirect is the server's. Otherwise the user's gesture means a link the user followed or a
// form the user submitted (such an engine does not tell the two apart; the request's
// current_url keeps forms on a sign-in page in the window), and anything else is a script's.
NavigationCause reported_navigation_cause(bool redirected, bool user_initiated);

// Window features come only with window.open, which only a script calls: a new window that asks
// for a pop-up is a script's, also when the user's click ran that script. Without features the
// user's gesture means a link (target=_blank), anything else a script.
NavigationCause reported_new_window_cause(bool user_initiated, bool popup_features);

}  // namespace shell
