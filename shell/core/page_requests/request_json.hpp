// A page's request as its JSON form: the text the page's own JSON.stringify made of the value it
// passed to the request function. Both backends read requests this way, so only the members the
// request itself holds count: JSON has no prototypes, and a member called "__proto__" is a
// member like any other.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/page_requests/request_refusal.hpp"

namespace shell {

// The request's name, or what is wrong with it: too large, not JSON, not an object, no "name"
// member, or a "name" that is not a string. A lone surrogate escaped in the name becomes U+FFFD.
std::variant<std::string, MessageFault> read_request_json(std::string_view request_json);

// The words both engines' request functions send instead of a request they could not put into
// its JSON form, in the order a backend that gets them as flags checks them.
inline constexpr std::array<std::string_view, 3> message_fault_names{"uncopyable", "unreadable",
                                                                     "oversize"};

// The fault one of those words names; nothing for any other word.
std::optional<MessageFault> message_fault_named(std::string_view name);

}  // namespace shell
