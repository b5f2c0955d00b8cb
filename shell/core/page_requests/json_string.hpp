// Reading a JSON string literal (RFC 8259) back into UTF-8 text.
//
// The web engine hands strings over as UTF-8, which has no form for a lone UTF-16 surrogate:
// its own conversion drops the rest of such a string. Its JSON form, on the other hand, writes a
// lone surrogate as a \u escape, so reading the JSON form keeps every character; each lone
// surrogate becomes U+FFFD, as the WHATWG UTF-8 encoder does it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The text of a literal such as "\"a\\u0000b\"" (quotes included, nothing around them), or
// nothing when it is not exactly one well-formed literal. Bytes at or above 0x80 are taken as
// UTF-8 and ill-formed ones become U+FFFD.
std::optional<std::string> decode_json_string(std::string_view literal);

}  // namespace shell
