// WebView2's permission kinds as the policy's: the five it asks about, everything else `other`.
#include "core/site_permissions/from_webview2.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Kind = PermissionKind;

TEST(Webview2PermissionKinds, TheAskedKindsAndTheRest) {
  const struct {
    int webview2;
    Kind kind;
  } cases[] = {
      {1, Kind::microphone},    {2, Kind::camera},         {3, Kind::geolocation},
      {4, Kind::notifications}, {6, Kind::clipboard_read}, {0, Kind::other},
      {5, Kind::other},         {7, Kind::other},          {8, Kind::other},
      {9, Kind::other},         {10, Kind::other},         {11, Kind::other},
      {12, Kind::other},        {13, Kind::other},         {-1, Kind::other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(permission_kind_of_webview2(c.webview2), c.kind) << c.webview2;
}

}  // namespace
}  // namespace shell
