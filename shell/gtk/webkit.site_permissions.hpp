// The engine's permission requests of a web view (notifications, camera and microphone,
// geolocation, clipboard reading, and whatever else it may ask) and its web notifications: each
// request is allowed, denied or put to the user as the view's hooks say.
#pragma once

#include <webkit/webkit.h>

#include <string>
#include <vector>

#include "backend/webview_hooks.hpp"

namespace shell::gtk {

// Starts answering `view`'s permission requests and notifications with `hooks`, its questions in
// the user's `languages` (those of the view's environment). Requests still open when the view
// goes are denied.
void attach_site_permissions(WebKitWebView* view, const backend::PermissionHooks& hooks,
                             const std::vector<std::string>& languages);

}  // namespace shell::gtk
