// WebKitGTK's permission requests as the policy's kinds: the five it asks about, camera and
// microphone together, screen sharing and everything else `other`.
#include "core/site_permissions/from_webkit.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Kind = PermissionKind;
using Request = WebKitPermissionRequestFacts;

Request media(bool display, bool audio, bool video) {
  Request request;
  request.user_media = true;
  request.display = display;
  request.audio = audio;
  request.video = video;
  return request;
}

TEST(WebkitPermissionKinds, TheAskedKindsAndTheRest) {
  Request notification;
  notification.notification = true;
  Request geolocation;
  geolocation.geolocation = true;
  Request clipboard;
  clipboard.clipboard = true;
  const struct {
    const char* what;
    Request request;
    Kind kind;
  } cases[] = {
      {"notifications", notification, Kind::notifications},
      {"geolocation", geolocation, Kind::geolocation},
      {"clipboard", clipboard, Kind::clipboard_read},
      {"microphone", media(false, true, false), Kind::microphone},
      {"camera", media(false, false, true), Kind::camera},
      {"camera and microphone", media(false, true, true), Kind::camera_and_microphone},
      {"screen", media(true, false, false), Kind::other},
      {"screen with sound", media(true, true, false), Kind::other},
      {"screen with sound and camera", media(true, true, true), Kind::other},
      {"media for no device", media(false, false, false), Kind::other},
      // Device flags count only on a request for media devices.
      {"devices without media", Request{false, false, false, false, false, true, true},
       Kind::other},
      {"any other request", Request{}, Kind::other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(permission_kind_of_webkit(c.request), c.kind) << c.what;
}

}  // namespace
}  // namespace shell
