// The engine's permission requests: the installation's origin is asked about, every other
// origin is denied, an answer holds for the run, and notifications show once allowed.
#include "core/site_permissions/permission_policy.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Kind = PermissionKind;
using Verdict = PermissionVerdict;

constexpr Kind kAskedKinds[] = {Kind::notifications, Kind::camera,
                                Kind::microphone,    Kind::camera_and_microphone,
                                Kind::geolocation,   Kind::clipboard_read};

class PermissionPolicyTest : public ::testing::Test {
 protected:
  std::string_view verdict(std::string_view origin, Kind kind) {
    return to_string(decide_permission(installation_, origin, kind, answers_));
  }

  url::Url installation_ = *url::parse("https://ops.example.org/start");
  PermissionAnswers answers_;
};

TEST_F(PermissionPolicyTest, OnlyTheInstallationsOwnOriginIsAsked) {
  const struct {
    std::string_view origin;
    std::string_view verdict;
  } cases[] = {
      {"https://ops.example.org", "ask_user"},
      {"https://ops.example.org/", "ask_user"},
      {"https://OPS.example.org:443/any/page?x", "ask_user"},
      // Subdomains, other schemes and ports, look-alikes and the local start page are others.
      {"https://files.ops.example.org", "deny"},
      {"http://ops.example.org", "deny"},
      {"https://ops.example.org:8443", "deny"},
      {"https://ops.example.org.evil.example", "deny"},
      {"https://example.org", "deny"},
      {"qiro://localhost", "deny"},
      {"http://qiro.localhost", "deny"},
      {"null", "deny"},
      {"data:text/html,hi", "deny"},
      {"", "deny"},
      {"not an origin", "deny"},
  };
  for (Kind kind : kAskedKinds) {
    for (const auto& c : cases)
      EXPECT_EQ(verdict(c.origin, kind), c.verdict)
          << c.origin << " kind " << static_cast<int>(kind);
  }
  // What the client cannot name is never asked, not even for its own site.
  EXPECT_EQ(verdict("https://ops.example.org", Kind::other), "deny");
}

TEST_F(PermissionPolicyTest, AnAnswerHoldsForItsKindOnly) {
  answers_.remember(Kind::notifications, PermissionAnswer::allowed);
  answers_.remember(Kind::camera, PermissionAnswer::denied);
  answers_.remember(Kind::other, PermissionAnswer::allowed);
  EXPECT_EQ(verdict("https://ops.example.org", Kind::notifications), "allow");
  EXPECT_EQ(verdict("https://ops.example.org", Kind::camera), "deny");
  EXPECT_EQ(verdict("https://ops.example.org", Kind::microphone), "ask_user");
  EXPECT_EQ(verdict("https://ops.example.org", Kind::camera_and_microphone), "ask_user");
  EXPECT_EQ(verdict("https://ops.example.org", Kind::other), "deny");
  // An allowed kind is still denied to every other origin.
  EXPECT_EQ(verdict("https://evil.example", Kind::notifications), "deny");
  // The user may change their mind the next time they are asked.
  answers_.remember(Kind::camera, PermissionAnswer::allowed);
  EXPECT_EQ(verdict("https://ops.example.org", Kind::camera), "allow");
}

TEST_F(PermissionPolicyTest, NotificationsShowOnDesktopOnceAllowed) {
  EXPECT_FALSE(shows_desktop_notification(installation_, "https://ops.example.org", answers_));
  answers_.remember(Kind::notifications, PermissionAnswer::denied);
  EXPECT_FALSE(shows_desktop_notification(installation_, "https://ops.example.org", answers_));
  answers_.remember(Kind::notifications, PermissionAnswer::allowed);
  EXPECT_TRUE(shows_desktop_notification(installation_, "https://ops.example.org", answers_));
  EXPECT_FALSE(shows_desktop_notification(installation_, "https://other.example", answers_));
  EXPECT_FALSE(shows_desktop_notification(installation_, "qiro://localhost", answers_));
}

TEST(PermissionPolicy, AnInstallationWithAnAddressOrPortHasExactlyThatOrigin) {
  const url::Url address = *url::parse("http://127.0.0.1:8080/");
  EXPECT_TRUE(is_installation_origin(address, "http://127.0.0.1:8080"));
  EXPECT_FALSE(is_installation_origin(address, "http://127.0.0.1"));
  EXPECT_FALSE(is_installation_origin(address, "http://localhost:8080"));
  // An installation without an origin of its own (opaque) has no site that could be asked.
  const url::Url opaque = *url::parse("data:text/html,x");
  EXPECT_FALSE(is_installation_origin(opaque, "data:text/html,x"));
  EXPECT_FALSE(is_installation_origin(opaque, "null"));
}

}  // namespace
}  // namespace shell
