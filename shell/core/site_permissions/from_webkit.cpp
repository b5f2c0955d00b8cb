#include "core/site_permissions/from_webkit.hpp"

namespace shell {

PermissionKind permission_kind_of_webkit(const WebKitPermissionRequestFacts& request) {
  if (request.notification)
    return PermissionKind::notifications;
  if (request.geolocation)
    return PermissionKind::geolocation;
  if (request.clipboard)
    return PermissionKind::clipboard_read;
  if (request.user_media) {
    if (request.display)
      return PermissionKind::other;
    if (request.audio && request.video)
      return PermissionKind::camera_and_microphone;
    if (request.video)
      return PermissionKind::camera;
    if (request.audio)
      return PermissionKind::microphone;
  }
  return PermissionKind::other;
}

}  // namespace shell
