#include "core/site_permissions/permission_prompt.hpp"

#include "url/url.hpp"

namespace shell {
namespace {

// What the site wants, after its name: "<site> wants to ...".
std::string_view english_wish(PermissionKind kind) {
  switch (kind) {
    case PermissionKind::notifications:
      return " wants to show notifications.";
    case PermissionKind::camera:
      return " wants to use your camera.";
    case PermissionKind::microphone:
      return " wants to use your microphone.";
    case PermissionKind::camera_and_microphone:
      return " wants to use your camera and your microphone.";
    case PermissionKind::geolocation:
      return " wants to know your location.";
    case PermissionKind::clipboard_read:
      return " wants to read what you copied to the clipboard.";
    case PermissionKind::other:
      break;
  }
  return {};
}

std::string_view german_wish(PermissionKind kind) {
  switch (kind) {
    case PermissionKind::notifications:
      return " m\u00f6chte Benachrichtigungen anzeigen.";
    case PermissionKind::camera:
      return " m\u00f6chte Ihre Kamera verwenden.";
    case PermissionKind::microphone:
      return " m\u00f6chte Ihr Mikrofon verwenden.";
    case PermissionKind::camera_and_microphone:
      return " m\u00f6chte Ihre Kamera und Ihr Mikrofon verwenden.";
    case PermissionKind::geolocation:
      return " m\u00f6chte Ihren Standort erfahren.";
    case PermissionKind::clipboard_read:
      return " m\u00f6chte lesen, was Sie in die Zwischenablage kopiert haben.";
    case PermissionKind::other:
      break;
  }
  return {};
}

}  // namespace

std::expected<PermissionPrompt, Error> permission_prompt(PermissionKind kind,
                                                         std::string_view origin,
                                                         UiLanguage language) {
  if (kind == PermissionKind::other)
    return std::unexpected(
        Error{ErrorKind::invalid_input, "this kind of permission is never asked for"});
  auto parsed = url::parse(origin);
  if (!parsed || !parsed->host || parsed->host->serialized.empty())
    return std::unexpected(Error{ErrorKind::invalid_input,
                                 "the requesting origin names no host: " + std::string(origin)});
  const std::string site = parsed->host_and_port();
  if (language == UiLanguage::german)
    return PermissionPrompt{"Berechtigung erbeten", site + std::string(german_wish(kind)),
                            "Erlauben", "Ablehnen"};
  return PermissionPrompt{"Permission requested", site + std::string(english_wish(kind)), "Allow",
                          "Deny"};
}

}  // namespace shell
