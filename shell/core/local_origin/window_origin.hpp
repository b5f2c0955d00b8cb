// The window origin of a web view: derived once from the URL it is created with and sent back
// in Access-Control-Allow-Origin by every answer of the local origin.
#pragma once

#include <url/url.hpp>

#include <string>

namespace shell {

enum class LocalScheme { http, https };

// data: "null". http and https: scheme, "://", host and a port other than the scheme's
// default ("null" without a host). Any other scheme names a local origin of its own:
// "http://" (or "https://" under the HTTPS option) + scheme + ".localhost".
std::string window_origin(const url::Url& start_url, LocalScheme local = LocalScheme::http);

}  // namespace shell
