// Navigations and new windows of a web view on WebKitGTK: the engine's policy decisions and its
// requests for new views become requests of the view's navigation hook, and the verdicts
// become engine calls (use, ignore), pop-up windows of the client or hand-overs to the system.
#pragma once

#include <webkit/webkit.h>

namespace shell::gtk {

// Starts judging the navigations of `view` (a view of webkit.webview, with its hooks). Call
// before the view loads anything.
void attach_navigation(WebKitWebView* view);

}  // namespace shell::gtk
