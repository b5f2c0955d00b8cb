#include "core/page_requests/request_refusal.hpp"

#include "core/page_requests/request_name.hpp"
#include "text/utf8.hpp"

namespace shell {
namespace {

Refusal command_refusal(RefusalKind kind, std::string_view name) {
  std::string_view suffix = kind == RefusalKind::not_allowed ? " not allowed by ACL" : " not found";
  std::string text = "Command ";
  // Names from the engines are valid UTF-8 already; this keeps the text safe whatever came in.
  text += text::utf8_lossy(name);
  text += suffix;
  return {kind, std::move(text)};
}

// Where an admitted request would go. No group operation is offered to pages and the program
// has no operations of its own, so every admitted name ends here.
Refusal dispatch(std::string_view name) {
  return command_refusal(RefusalKind::not_found, name);
}

}  // namespace

Refusal judge_request(const Grant& grant, std::string_view name, const RequestCaller& caller) {
  if (name == channel_collect_request) {
    return {RefusalKind::no_channel, std::string{no_channel_text}};
  }
  bool looked_up = is_group_request(name) || caller.origin.origin_class == OriginClass::remote ||
                   grant.own_operations_under_control;
  if (looked_up && look_up_grant(grant, name, caller) != GrantLookup::allowed) {
    return command_refusal(RefusalKind::not_allowed, name);
  }
  return dispatch(name);
}

bool request_too_large(std::size_t json_bytes) {
  return json_bytes > max_request_bytes;
}

Refusal refuse_message(MessageFault fault) {
  std::string_view text;
  switch (fault) {
    case MessageFault::not_object:
      text = "Invalid request: the message is not an object";
      break;
    case MessageFault::name_missing:
      text = "Invalid request: the message has no name";
      break;
    case MessageFault::name_not_string:
      text = "Invalid request: the name is not a string";
      break;
    case MessageFault::too_large:
      text = "Invalid request: the message is larger than 65536 bytes";
      break;
    case MessageFault::unreadable:
      text = "Invalid request: the message cannot be read";
      break;
    case MessageFault::uncopyable:
      text = "Invalid request: the message cannot be copied to the host";
      break;
  }
  return {RefusalKind::invalid_request, std::string{text}};
}

}  // namespace shell
