#include "webkit.site_permissions.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/site_permissions/from_webkit.hpp"
#include "gtk.permission_dialog.hpp"
#include "webkit.webview.hpp"

namespace shell::gtk {

// The view's permission requests, kept in its state.
struct SitePermissions {
  WebKitWebView* view = nullptr;
  backend::PermissionHooks hooks;
  std::vector<std::string> languages;
  struct Question;
  std::vector<Question*> open;  // questions waiting for the user
};

// One request put to the user; it holds the request until it is answered.
struct SitePermissions::Question {
  SitePermissions* owner;  // null once the view has gone
  WebKitPermissionRequest* request;
  PermissionKind kind;
  GtkWindow* dialog = nullptr;
};

namespace {

using Question = SitePermissions::Question;

PermissionKind kind_of(WebKitPermissionRequest* request) {
  WebKitPermissionRequestFacts facts;
  facts.notification = WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request);
  facts.geolocation = WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request);
  facts.clipboard = WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request);
  facts.user_media = WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request);
  if (facts.user_media) {
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    facts.display = webkit_user_media_permission_is_for_display_device(media);
    facts.audio = webkit_user_media_permission_is_for_audio_device(media);
    facts.video = webkit_user_media_permission_is_for_video_device(media);
  }
  return permission_kind_of_webkit(facts);
}

void settle(Question* question, std::optional<PermissionAnswer> answer) {
  if (answer == PermissionAnswer::allowed)
    webkit_permission_request_allow(question->request);
  else
    webkit_permission_request_deny(question->request);
  if (question->owner != nullptr) {
    if (answer)
      question->owner->hooks.permission_answered(question->kind, *answer);
    std::erase(question->owner->open, question);
  }
  g_object_unref(question->request);
  delete question;
}

gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                               gpointer data) {
  auto* permissions = static_cast<SitePermissions*>(data);
  const PermissionKind kind = kind_of(request);
  const backend::PermissionStep step =
      permissions->hooks.permission_request(view_uri(view), kind, permissions->languages);
  if (step.verdict == PermissionVerdict::allow) {
    webkit_permission_request_allow(request);
    return TRUE;
  }
  if (step.verdict != PermissionVerdict::ask_user || !step.prompt) {
    webkit_permission_request_deny(request);
    return TRUE;
  }
  auto* question =
      new Question{permissions, WEBKIT_PERMISSION_REQUEST(g_object_ref(request)), kind};
  permissions->open.push_back(question);
  question->dialog = ask_permission(
      window_of_view(view), *step.prompt,
      [question](std::optional<PermissionAnswer> answer) { settle(question, answer); });
  return TRUE;
}

// Shown only for a site the user allowed it for; the engine's own handler then hands it to the
// desktop's notification service.
gboolean on_show_notification(WebKitWebView* view, WebKitNotification* notification,
                              gpointer data) {
  auto* permissions = static_cast<SitePermissions*>(data);
  if (permissions->hooks.desktop_notification(view_uri(view)))
    return FALSE;
  webkit_notification_close(notification);
  return TRUE;
}

void free_permissions(SitePermissions* permissions) {
  // Questions nobody answered are denied with the view; their windows go too.
  const std::vector<Question*> open = std::move(permissions->open);
  for (Question* question : open) {
    question->owner = nullptr;
    gtk_window_destroy(question->dialog);
  }
  delete permissions;
}

}  // namespace

void attach_site_permissions(ViewState& state) {
  auto* permissions = new SitePermissions{state.view, state.hooks.permissions, state.languages, {}};
  state.permissions = {permissions, free_permissions};
  g_signal_connect(state.view, "permission-request", G_CALLBACK(on_permission_request),
                   permissions);
  g_signal_connect(state.view, "show-notification", G_CALLBACK(on_show_notification), permissions);
}

}  // namespace shell::gtk
