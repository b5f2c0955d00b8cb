// WebView2's kinds of permission request (PermissionRequested's PermissionKind) as the
// permission policy's kinds. The numbers are the documented values of
// COREWEBVIEW2_PERMISSION_KIND, so the core needs no header of the engine:
//
//   0 unknown, 1 microphone, 2 camera, 3 geolocation, 4 notifications, 5 other sensors,
//   6 clipboard read; later runtimes add 7 multiple automatic downloads, 8 file read and write,
//   9 autoplay, 10 local fonts, 11 MIDI system exclusive messages, 12 window management.
//
// WebView2 asks for the camera and the microphone one request each, never for both at once.
#pragma once

#include "core/site_permissions/permission_policy.hpp"

namespace shell {

// Every kind the policy has no question for, and every value of a newer runtime, is `other`
// (which is never allowed).
PermissionKind permission_kind_of_webview2(int kind);

}  // namespace shell
