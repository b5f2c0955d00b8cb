// What the client answers when the engine asks whether a site may use something of the user's
// computer (the engine's permission requests; the page requests to the host are another thing,
// see page_requests/). Only the installation's own origin may ever be asked about; every other
// origin, the local start page included, is denied without a question.
//
// The adapter's part: it shows the question of permission_prompt.hpp in a native dialog, gives
// the engine the user's answer and hands it to PermissionAnswers::remember. A request that gets
// no answer is denied: a dialog closed without a choice, and every request still open when its
// web view or window is destroyed, which the adapter denies right then.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "url/url.hpp"

namespace shell {

enum class PermissionKind {
  notifications,
  camera,
  microphone,
  camera_and_microphone,  // one request for both (WebKitGTK asks for them together)
  geolocation,
  clipboard_read,
  other,  // anything else the engine may ask (MIDI, sensors, ...): never allowed
};

enum class PermissionVerdict {
  ask_user,  // show the question and wait for the user's answer
  allow,     // the user allowed it earlier in this run
  deny,      // without a question
};

enum class PermissionAnswer { allowed, denied };

// The user's answers for the installation's origin, kind by kind, for as long as the client
// runs (nothing is written to disk): a site is not asked the same question twice in a run.
class PermissionAnswers {
 public:
  std::optional<PermissionAnswer> find(PermissionKind kind) const;
  void remember(PermissionKind kind, PermissionAnswer answer);

 private:
  std::array<std::optional<PermissionAnswer>, 7> answers_{};
};

// Whether `origin` (a serialized origin or any URL of it, as the engine names the requesting
// site) is the origin of `installation`: same scheme, host and port. Anything that does not
// parse or has an opaque origin is not.
bool is_installation_origin(const url::Url& installation, std::string_view origin);

// The verdict on a request of `kind` from `origin`: deny for `other` and for every origin that
// is not the installation's; for the installation's origin the remembered answer, else
// ask_user.
PermissionVerdict decide_permission(const url::Url& installation, std::string_view origin,
                                    PermissionKind kind, const PermissionAnswers& answers);

// Whether a web notification of `origin` is shown as a desktop notification: only one of the
// installation's origin, once the user allowed notifications.
bool shows_desktop_notification(const url::Url& installation, std::string_view origin,
                                const PermissionAnswers& answers);

std::string_view to_string(PermissionVerdict verdict);

}  // namespace shell
