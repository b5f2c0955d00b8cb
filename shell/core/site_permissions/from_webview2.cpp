#include "core/site_permissions/from_webview2.hpp"

namespace shell {

PermissionKind permission_kind_of_webview2(int kind) {
  switch (kind) {
    case 1:
      return PermissionKind::microphone;
    case 2:
      return PermissionKind::camera;
    case 3:
      return PermissionKind::geolocation;
    case 4:
      return PermissionKind::notifications;
    case 6:
      return PermissionKind::clipboard_read;
    default:
      return PermissionKind::other;
  }
}

}  // namespace shell
