// Navigations of a web view on WebKitGTK: the engine's policy decisions become requests of the
// view's navigation hook, and the verdicts become engine calls (use, ignore) or hand-overs to
// the system. A new window that the verdict lets through is opened by webkit.popups.
#pragma once

#include <webkit/webkit.h>

#include <string>

#include "backend/webview_hooks.hpp"
#include "core/navigation/navigation_policy.hpp"

namespace shell::gtk {

// Starts judging the navigations of `view` (a view of webkit.webview, with its hooks). Call
// before the view loads anything.
void attach_navigation(WebKitWebView* view);

// What started a navigation that asks for a new window, as the policy reads it.
NavigationCause new_window_cause(WebKitNavigationAction* action);

// Hands `uri` over to the system when `verdict` sends it out of the client; any other verdict
// does nothing here.
void hand_over_if_sent_out(WebKitWebView* view, const backend::NavigationHooks& hooks,
                           NavigationVerdict verdict, const std::string& uri);

}  // namespace shell::gtk
