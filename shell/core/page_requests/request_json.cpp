#include "core/page_requests/request_json.hpp"

#include "text/json.hpp"

namespace shell {

std::variant<std::string, MessageFault> read_request_json(std::string_view request_json) {
  if (request_too_large(request_json.size()))
    return MessageFault::too_large;
  auto request = text::parse_json(request_json);
  // The page's own JSON.stringify made this text; if it does not read back, it was not made
  // that way, and it is unreadable all the same.
  if (!request)
    return MessageFault::unreadable;
  const text::JsonObject* object = request->as_object();
  if (object == nullptr)
    return MessageFault::not_object;
  const auto name = object->find("name");
  if (name == object->end())
    return MessageFault::name_missing;
  const std::string* text = name->second.as_string();
  if (text == nullptr)
    return MessageFault::name_not_string;
  return *text;
}

std::optional<MessageFault> message_fault_named(std::string_view name) {
  if (name == "oversize")
    return MessageFault::too_large;
  if (name == "unreadable")
    return MessageFault::unreadable;
  if (name == "uncopyable")
    return MessageFault::uncopyable;
  return std::nullopt;
}

}  // namespace shell
