// The engine environment that every web view of the process shares: where the engine keeps
// cookies, web storage and cache, the languages it offers pages, and its media policy.
#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <string>
#include <vector>

#include "linux.engine_profile.hpp"

namespace shell::gtk {

// A persistent network session whose data and cache live in the profile folder, with cookies
// kept in a cookie database there. Without a profile (no data folder) the engine's default
// session and its default location are used. Returns a new reference.
WebKitNetworkSession* make_network_session(const std::optional<EngineProfile>& profile);

// Tells the engine the user's languages (`tags`, most preferred first, as user_language_tags
// gives them): they become navigator.language(s), the Accept-Language header and the locale of
// Intl.
void set_preferred_languages(WebKitWebContext* context, const std::vector<std::string>& tags);

// Media may start playing, with sound, without a click or key press first; with
// `autoplay_allowed` off only muted media may (the engine's own default). Returns a new
// reference.
WebKitWebsitePolicies* make_website_policies(bool autoplay_allowed);

}  // namespace shell::gtk
