// Which addresses the local origin answers. An engine hands every request of its custom scheme
// to the client, whatever host it names; only the one host of the local origin gets the
// client's pages. Any other host, a port or credentials would make an origin of its own that
// shares those pages, so such a request gets an error instead.
#pragma once

#include <string_view>

namespace shell {

// True for "qiro://localhost/..." (the custom scheme) and "http://qiro.localhost/..." (over
// http): that scheme and host exactly, with no port other than the scheme's own, no user and no
// password. False for every other address and for text that is no URL.
bool is_local_origin_address(std::string_view request_url);

// The error a request for another address of the scheme gets.
inline constexpr std::string_view not_local_origin_text =
    "not the local origin: only qiro://localhost/ serves the client's pages";

}  // namespace shell
