#include "webkit.network_session.hpp"

namespace shell::gtk {

WebKitNetworkSession* make_network_session(const std::optional<EngineProfile>& profile) {
  if (!profile) {
    return WEBKIT_NETWORK_SESSION(g_object_ref(webkit_network_session_get_default()));
  }
  const std::string cache = profile->folder + "/cache";
  WebKitNetworkSession* session =
      webkit_network_session_new(profile->folder.c_str(), cache.c_str());
  // Without this the engine keeps cookies in memory only, and the user is logged out at the
  // next start.
  const std::string cookies = profile->folder + "/cookies.sqlite";
  webkit_cookie_manager_set_persistent_storage(webkit_network_session_get_cookie_manager(session),
                                               cookies.c_str(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  return session;
}

void set_preferred_languages(WebKitWebContext* context, const std::vector<std::string>& tags) {
  std::vector<const gchar*> list;
  list.reserve(tags.size() + 1);
  for (const auto& tag : tags) {
    list.push_back(tag.c_str());
  }
  list.push_back(nullptr);
  webkit_web_context_set_preferred_languages(context, list.data());
}

WebKitWebsitePolicies* make_website_policies(bool autoplay_allowed) {
  return webkit_website_policies_new_with_policies(
      "autoplay", autoplay_allowed ? WEBKIT_AUTOPLAY_ALLOW : WEBKIT_AUTOPLAY_ALLOW_WITHOUT_SOUND,
      nullptr);
}

}  // namespace shell::gtk
