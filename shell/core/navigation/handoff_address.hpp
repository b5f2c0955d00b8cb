// The form in which an address leaves the client for the user's browser or the system's
// handler of a scheme.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// `url` as the URL standard serializes it, with every byte outside printable ASCII and every
// character that URI syntax does not allow (space, quotes, angle brackets, backslash, ...)
// percent-encoded, so the receiver gets one well-formed URI and nothing it could take for
// more. Only web addresses and the schemes handed to the system qualify; anything else, and
// anything that does not parse, gives nothing.
std::optional<std::string> handoff_address(std::string_view url);

}  // namespace shell
