// The JSON reader and writer.
#include <gtest/gtest.h>

#include <string>

#include "text/json.hpp"

namespace {

struct StringCase {
  const char* json;
  std::string text;  // UTF-8
};

const StringCase string_cases[] = {
    {R"("plain")", "plain"},
    {R"("a\"b\\c\/d")", "a\"b\\c/d"},
    {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
    {R"("\u0041\u00e9\u20AC")", "A\xC3\xA9\xE2\x82\xAC"},
    {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},  // a surrogate pair
    {R"("\uD800")", "\xEF\xBF\xBD"},            // lone high surrogate
    {R"("\uDC00x")", "\xEF\xBF\xBDx"},          // lone low surrogate
    {R"("\uD800\u0041")",
     "\xEF\xBF\xBD"
     "A"},  // high surrogate, then no low one
    {R"("\uD800\uD800\uDC00")", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
    {R"("\u0000")", std::string(1, '\0')},
    {"\"raw \xC3\xA9 and \xFF\"", "raw \xC3\xA9 and \xFF"},  // bytes pass through
};

TEST(Json, Strings) {
  for (const auto& c : string_cases) {
    const auto value = text::parse_json(c.json);
    ASSERT_TRUE(value.has_value()) << c.json << ": " << value.error();
    ASSERT_NE(value->as_string(), nullptr) << c.json;
    EXPECT_EQ(*value->as_string(), c.text) << c.json;
  }
}

TEST(Json, ObjectsOfTheInputLines) {
  const auto value = text::parse_json(R"( {"input": "a", "base": null, "n": [1, -2.5e3, true]} )");
  ASSERT_TRUE(value.has_value()) << value.error();
  const auto* object = value->as_object();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(*object->at("input").as_string(), "a");
  EXPECT_TRUE(object->at("base").is_null());
  EXPECT_EQ(object->size(), 3u);
}

TEST(Json, MalformedTextIsAnError) {
  const char* bad[] = {
      "",
      "{",
      R"({"input": "a")",
      R"({"input" "a"})",
      R"("unterminated)",
      R"("\x")",
      R"("\u12")",
      R"("\u12G4")",
      "[1,]",
      "{\"a\":1,}",
      "01",
      "1.",
      "-",
      "nul",
      R"({"a":1} x)",
      "\"tab\there\"",
      R"({"a":1,"a":2})",
      "{'a': 1}",
  };
  for (const char* text : bad) {
    const auto value = text::parse_json(text);
    EXPECT_FALSE(value.has_value()) << text;
    if (!value) {
      EXPECT_NE(value.error().find("invalid JSON at byte"), std::string::npos);
    }
  }
}

TEST(Json, DeepNestingIsRefusedNotOverflowed) {
  const std::string deep(100000, '[');
  EXPECT_FALSE(text::parse_json(deep).has_value());
}

TEST(Json, WriterEscapesAndRoundTrips) {
  const std::string text = std::string("q\"b\\s\x01\x7F\n\xC3\xA9", 10);
  std::string out;
  text::append_json_string(out, text);
  EXPECT_EQ(out, "\"q\\\"b\\\\s\\u0001\\u007f\\n\xC3\xA9\"");
  const auto back = text::parse_json(out);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back->as_string(), text);
}

}  // namespace
