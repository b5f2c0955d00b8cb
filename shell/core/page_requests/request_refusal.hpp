// The answer a page gets to a request for a host operation. Every request is answered with a
// refusal: the shell runs no operation for pages, so there is no other answer to give.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/page_requests/permission_grant.hpp"
#include "core/page_requests/request_caller.hpp"

namespace shell {

enum class RefusalKind {
  not_allowed,      // "Command <name> not allowed by ACL": the grant does not admit it
  not_found,        // "Command <name> not found": admitted, but no such operation is run for pages
  no_channel,       // the channel-collecting request: there is no channel to collect from
  invalid_request,  // the message is not a request at all
};

struct Refusal {
  RefusalKind kind;
  std::string text;  // always valid UTF-8

  friend bool operator==(const Refusal&, const Refusal&) = default;
};

inline constexpr std::string_view no_channel_text =
    "No host-to-page channel is open: there is nothing to collect";

// The verdict on a request of `name` from `caller`:
// - the channel-collecting request runs nothing and is answered with no_channel_text;
// - a group request (core/request_name) is looked up in the grant first and, unless admitted,
//   refused as not allowed, whether or not the group and operation exist;
// - any other name is the program's own: from a remote page (or from a local one when own
//   operations are under control) it is looked up the same way; otherwise, or when admitted,
//   it goes to the program's own operations, of which there are none, and is not found.
// An admitted group request is not found either: no group operation is run for pages.
// The name appears in the text byte for byte where it is valid UTF-8; each ill-formed sequence
// becomes U+FFFD, so the text can always be handed to a page.
Refusal judge_request(const Grant& grant, std::string_view name, const RequestCaller& caller);

// What can be wrong with a message before it names anything.
enum class MessageFault {
  not_object,       // the message is not an object (null, a number, a string, an array...)
  name_missing,     // the object has no "name"
  name_not_string,  // "name" is there but is not a string
  too_large,        // longer than max_request_bytes in its JSON form
  unreadable,       // the message has no JSON form (it holds a BigInt, say)
  uncopyable,       // the page could not even copy the message (it holds a function, say)
};

inline constexpr std::size_t max_request_bytes = 64 * 1024;

bool request_too_large(std::size_t json_bytes);

Refusal refuse_message(MessageFault fault);

}  // namespace shell
