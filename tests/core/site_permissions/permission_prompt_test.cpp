// The question the user is asked names the site and what it wants, in German or English.
#include "core/site_permissions/permission_prompt.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Kind = PermissionKind;

TEST(PermissionPrompt, EachKindNamesTheSiteAndWhatItWants) {
  const struct {
    Kind kind;
    std::string_view english;
    std::string_view german;
  } cases[] = {
      {Kind::notifications, "ops.example.org wants to show notifications.",
       "ops.example.org m\u00f6chte Benachrichtigungen anzeigen."},
      {Kind::camera, "ops.example.org wants to use your camera.",
       "ops.example.org m\u00f6chte Ihre Kamera verwenden."},
      {Kind::microphone, "ops.example.org wants to use your microphone.",
       "ops.example.org m\u00f6chte Ihr Mikrofon verwenden."},
      {Kind::camera_and_microphone, "ops.example.org wants to use your camera and your microphone.",
       "ops.example.org m\u00f6chte Ihre Kamera und Ihr Mikrofon verwenden."},
      {Kind::geolocation, "ops.example.org wants to know your location.",
       "ops.example.org m\u00f6chte Ihren Standort erfahren."},
      {Kind::clipboard_read, "ops.example.org wants to read what you copied to the clipboard.",
       "ops.example.org m\u00f6chte lesen, was Sie in die Zwischenablage kopiert haben."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(permission_prompt(c.kind, "https://ops.example.org", UiLanguage::english),
              (PermissionPrompt{"Permission requested", std::string(c.english), "Allow", "Deny"}));
    EXPECT_EQ(
        permission_prompt(c.kind, "https://ops.example.org", UiLanguage::german),
        (PermissionPrompt{"Berechtigung erbeten", std::string(c.german), "Erlauben", "Ablehnen"}));
  }
}

TEST(PermissionPrompt, TheSiteIsItsHostWithAPortOfItsOwn) {
  const struct {
    std::string_view origin;
    std::string_view message;
  } cases[] = {
      {"https://ops.example.org:443", "ops.example.org wants to know your location."},
      {"http://127.0.0.1:8080", "127.0.0.1:8080 wants to know your location."},
      {"https://[::1]:8443/", "[::1]:8443 wants to know your location."},
      {"https://b\xC3\xBC"
       "cher.example",
       "xn--bcher-kva.example wants to know your location."},
  };
  for (const auto& c : cases) {
    auto prompt = permission_prompt(Kind::geolocation, c.origin, UiLanguage::english);
    ASSERT_TRUE(prompt) << c.origin;
    EXPECT_EQ(prompt->message, c.message);
  }
}

TEST(PermissionPrompt, NothingIsAskedWithoutAKindOrASite) {
  EXPECT_EQ(permission_prompt(Kind::other, "https://ops.example.org", UiLanguage::english).error(),
            (Error{ErrorKind::invalid_input, "this kind of permission is never asked for"}));
  for (std::string_view origin : {"", "null", "data:text/html,x", "file:///tmp/x"}) {
    auto prompt = permission_prompt(Kind::camera, origin, UiLanguage::german);
    ASSERT_FALSE(prompt) << origin;
    EXPECT_EQ(prompt.error().kind, ErrorKind::invalid_input);
  }
}

}  // namespace
}  // namespace shell
