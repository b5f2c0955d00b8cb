// The engine's permission requests of a web view (notifications, camera and microphone,
// geolocation, clipboard reading, and whatever else it may ask) and its web notifications: each
// request is allowed, denied or put to the user as the view's hooks say.
#pragma once

#include <webkit/webkit.h>

#include "backend/webview_hooks.hpp"

namespace shell::gtk {

// Starts answering `view`'s permission requests and notifications with `hooks`. Requests still
// open when the view goes are denied.
void attach_site_permissions(WebKitWebView* view, const backend::WebViewHooks& hooks);

}  // namespace shell::gtk
