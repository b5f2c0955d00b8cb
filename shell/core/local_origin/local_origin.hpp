// Where the local origin lives. The label names the local-content protocol; the Windows engine
// answers it as the loopback host "<label>.localhost" over http. WebKitGTK cannot answer http
// itself, so on Linux the label is a custom URI scheme of its own and the same pages live at
// "<label>://localhost/". Both forms reach the same answer function.
#pragma once

#include <string_view>

namespace shell {

inline constexpr std::string_view local_origin_label = "qiro";

// "http://qiro.localhost" and its base address.
inline constexpr std::string_view local_http_origin = "http://qiro.localhost";
inline constexpr std::string_view local_http_base = "http://qiro.localhost/";

// The custom URI scheme of the Linux backend and its base address.
inline constexpr std::string_view local_scheme = local_origin_label;
inline constexpr std::string_view local_scheme_base = "qiro://localhost/";

}  // namespace shell
