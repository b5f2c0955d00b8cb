// A page's request as its JSON form: the text the page's own JSON.stringify made of the value it
// passed to the request function. Both backends read requests this way, so only the members the
// request itself holds count: JSON has no prototypes, and a member called "__proto__" is a
// member like any other.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/page_requests/request_refusal.hpp"

namespace shell {

// The request's name, or what is wrong with it: too large, not JSON, not an object, no "name"
// member, or a "name" that is not a string. A lone surrogate escaped in the name becomes U+FFFD.
std::variant<std::string, MessageFault> read_request_json(std::string_view request_json);

}  // namespace shell
