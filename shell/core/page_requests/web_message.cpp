#include "core/page_requests/web_message.hpp"

#include <utility>

#include "core/page_requests/request_json.hpp"
#include "text/json.hpp"

namespace shell {

std::optional<WebMessageRequest> read_web_message(std::string_view envelope_json) {
  if (envelope_json.size() > max_envelope_bytes)
    return std::nullopt;
  auto envelope = text::parse_json(envelope_json);
  if (!envelope)
    return std::nullopt;
  const text::JsonObject* object = envelope->as_object();
  if (object == nullptr)
    return std::nullopt;
  const auto type = object->find("type");
  const auto id = object->find("id");
  if (type == object->end() || id == object->end() || type->second.as_string() == nullptr ||
      *type->second.as_string() != "qiro-ops-request")
    return std::nullopt;
  const auto* number = std::get_if<text::JsonValue::Number>(&id->second.data);
  if (number == nullptr)
    return std::nullopt;

  WebMessageRequest request{number->text, MessageFault::unreadable};
  if (const auto fault = object->find("fault"); fault != object->end()) {
    const std::string* name = fault->second.as_string();
    const auto named = name != nullptr ? message_fault_named(*name) : std::nullopt;
    request.name = named.value_or(MessageFault::unreadable);
  } else if (const auto body = object->find("request"); body != object->end()) {
    const std::string* json = body->second.as_string();
    request.name = json != nullptr ? read_request_json(*json) : MessageFault::unreadable;
  }
  return request;
}

std::string web_message_reply(std::string_view id, const Refusal& refusal) {
  std::string reply = R"({"type":"qiro-ops-reply","id":)";
  reply += id;
  reply += R"(,"text":)";
  text::append_json_string(reply, refusal.text);
  reply += '}';
  return reply;
}

}  // namespace shell
