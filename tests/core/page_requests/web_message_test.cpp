// Reading the envelopes of page requests that arrive as web messages, and writing the replies.
#include "core/page_requests/web_message.hpp"

#include <gtest/gtest.h>

#include <string>

#include "text/json.hpp"

namespace shell {
namespace {

using Name = std::variant<std::string, MessageFault>;

std::string envelope_with_request(std::string_view request_json) {
  std::string envelope = R"({"type":"qiro-ops-request","id":7,"request":)";
  text::append_json_string(envelope, request_json);
  return envelope + "}";
}

TEST(WebMessage, EnvelopesGiveTheRequestOrWhatIsWrongWithIt) {
  struct Case {
    std::string envelope;
    Name name;
  };
  const Case cases[] = {
      {envelope_with_request(R"({"name":"shell:windows.set_title","args":{"value":"x"}})"),
       std::string("shell:windows.set_title")},
      // A lone surrogate the page's JSON.stringify escaped costs one character, not the name.
      {envelope_with_request(R"({"name":"a\ud800b"})"), std::string("a\xEF\xBF\xBD"
                                                                    "b")},
      {envelope_with_request("null"), MessageFault::not_object},
      {envelope_with_request("[1]"), MessageFault::not_object},
      {envelope_with_request(R"("text")"), MessageFault::not_object},
      {envelope_with_request("{}"), MessageFault::name_missing},
      // A member called "__proto__" is a member like any other: the name inside it is not the
      // request's.
      {envelope_with_request(R"({"__proto__":{"name":"x"}})"), MessageFault::name_missing},
      {envelope_with_request(R"({"name":1})"), MessageFault::name_not_string},
      {envelope_with_request(R"({"name":)"), MessageFault::unreadable},
      {envelope_with_request(R"({"name":"x","pad":")" + std::string(max_request_bytes, 'a') +
                             "\"}"),
       MessageFault::too_large},
      {R"({"type":"qiro-ops-request","id":7,"request":{"name":"x"}})", MessageFault::unreadable},
      {R"({"type":"qiro-ops-request","id":7})", MessageFault::unreadable},
      {R"({"type":"qiro-ops-request","id":7,"fault":"oversize"})", MessageFault::too_large},
      {R"({"type":"qiro-ops-request","id":7,"fault":"uncopyable"})", MessageFault::uncopyable},
      {R"({"type":"qiro-ops-request","id":7,"fault":"unreadable"})", MessageFault::unreadable},
      {R"({"type":"qiro-ops-request","id":7,"fault":"other"})", MessageFault::unreadable},
      // The fault wins over a request that comes with it.
      {R"({"type":"qiro-ops-request","id":7,"fault":"oversize","request":"{\"name\":\"x\"}"})",
       MessageFault::too_large},
  };
  for (const Case& c : cases) {
    const auto read = read_web_message(c.envelope);
    ASSERT_TRUE(read) << c.envelope.substr(0, 120);
    EXPECT_EQ(read->id, "7");
    EXPECT_EQ(read->name, c.name) << c.envelope.substr(0, 120);
  }
}

TEST(WebMessage, MessagesThatAreNoEnvelopeOfOursGetNoAnswer) {
  const std::string cases[] = {
      "",
      "not json",
      R"("qiro-ops-request")",
      R"({"type":"other","id":1,"request":"{}"})",
      R"({"id":1,"request":"{}"})",
      R"({"type":"qiro-ops-request","request":"{}"})",
      R"({"type":"qiro-ops-request","id":"1","request":"{}"})",
      R"({"type":"qiro-ops-request","id":null,"request":"{}"})",
      // Larger than any envelope the request function sends: not even read.
      envelope_with_request(R"({"name":"x","pad":")" + std::string(max_envelope_bytes, 'a') +
                            "\"}"),
  };
  for (const std::string& envelope : cases)
    EXPECT_FALSE(read_web_message(envelope)) << envelope.substr(0, 120);
}

TEST(WebMessage, RepliesCarryTheIdAndTheTextAsJson) {
  const std::string reply =
      web_message_reply("-1.5e3", Refusal{RefusalKind::not_allowed, "Command \"a\"\n not allowed"});
  auto parsed = text::parse_json(reply);
  ASSERT_TRUE(parsed) << reply;
  const text::JsonObject& object = *parsed->as_object();
  EXPECT_EQ(*object.at("type").as_string(), "qiro-ops-reply");
  EXPECT_EQ(std::get<text::JsonValue::Number>(object.at("id").data).text, "-1.5e3");
  EXPECT_EQ(*object.at("text").as_string(), "Command \"a\"\n not allowed");
}

}  // namespace
}  // namespace shell
