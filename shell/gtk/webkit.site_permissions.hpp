// The engine's permission requests of a web view (notifications, camera and microphone,
// geolocation, clipboard reading, and whatever else it may ask) and its web notifications: each
// request is allowed, denied or put to the user as the view's hooks say.
#pragma once

#include <webkit/webkit.h>

#include "webkit.view_state.hpp"

namespace shell::gtk {

// Starts answering the permission requests and notifications of the view of `state` with its
// permission hooks, its questions in the user's languages (those of the view's environment).
// Requests still open when the view goes are denied.
void attach_site_permissions(ViewState& state);

}  // namespace shell::gtk
