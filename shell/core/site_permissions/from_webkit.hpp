// WebKitGTK's permission requests as the permission policy's kinds. The engine tells a request's
// kind by its type; the backend reads that type and, for a request for media devices, which
// devices it is for, into these plain flags, so the core needs no header of the engine.
#pragma once

#include "core/site_permissions/permission_policy.hpp"

namespace shell {

struct WebKitPermissionRequestFacts {
  bool notification = false;  // WebKitNotificationPermissionRequest
  bool geolocation = false;   // WebKitGeolocationPermissionRequest
  bool clipboard = false;     // WebKitClipboardPermissionRequest
  bool user_media = false;    // WebKitUserMediaPermissionRequest, with the devices it is for:
  bool display = false;       //   sharing the screen
  bool audio = false;         //   a microphone
  bool video = false;         //   a camera
};

// Sharing the screen is none of the kinds that may be asked about, and neither is any other
// request: both are `other` (which is never allowed). WebKitGTK asks for the camera and the
// microphone in one request, which is `camera_and_microphone`.
PermissionKind permission_kind_of_webkit(const WebKitPermissionRequestFacts& request);

}  // namespace shell
