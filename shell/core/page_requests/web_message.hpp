// The page-to-host channel of engines whose pages post plain web messages (WebView2): the page's
// request function wraps each request in an envelope with an id, and the host answers with a
// reply that carries the same id. The envelope holds the request's JSON form as text, measured
// and read here, never the page's value itself.
//
//   page → host  {"type":"qiro-ops-request","id":<number>,"request":"<JSON text>"}
//                {"type":"qiro-ops-request","id":<number>,"fault":"oversize"|"unreadable"|
//                                                                 "uncopyable"}
//   host → page  {"type":"qiro-ops-reply","id":<the same number>,"text":"<refusal text>"}
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/page_requests/request_refusal.hpp"

namespace shell {

// An envelope longer than this (in UTF-8 bytes) is not read at all. The request function never
// sends one: a request's JSON form is at most max_request_bytes long, and escaping it as a
// string literal can make it at most six times longer.
inline constexpr std::size_t max_envelope_bytes = 6 * max_request_bytes + 1024;

struct WebMessageRequest {
  std::string id;                                // the id's JSON number text, as the page sent it
  std::variant<std::string, MessageFault> name;  // the operation's name, or what is wrong
};

// The request in `envelope_json` (the web message's JSON form). Nothing when it is not an
// envelope of ours with a numeric id: there is nobody to answer then.
std::optional<WebMessageRequest> read_web_message(std::string_view envelope_json);

// The reply to the request of `id` as a JSON text.
std::string web_message_reply(std::string_view id, const Refusal& refusal);

}  // namespace shell
