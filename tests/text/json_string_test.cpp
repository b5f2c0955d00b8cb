#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/json_string.hpp"

namespace text {
namespace {

using namespace std::string_literals;

TEST(JsonString, DecodesLiterals) {
  struct Case {
    std::string literal;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {R"("")", ""},
      {R"("shell:windows.set_title")", "shell:windows.set_title"},
      {R"("a\u0000b")", "a\0b"s},
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u00e9\u00E9")", "\xc3\xa9\xc3\xa9"},
      {"\"\xc3\xa9 raw\"", "\xc3\xa9 raw"},
      {R"("\u20ac")", "\xe2\x82\xac"},
      {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
      // lone surrogates: one U+FFFD each, the rest kept
      {R"("x\ud800y")", "x\xef\xbf\xbdy"},
      {R"("\udc00\ud800")", "\xef\xbf\xbd\xef\xbf\xbd"},
      {R"("\ud800\u0041")",
       "\xef\xbf\xbd"
       "A"},
      {R"("\ud800")", "\xef\xbf\xbd"},
      {R"("\ud800\ud800\udc00")", "\xef\xbf\xbd\xf0\x90\x80\x80"},
      // ill-formed UTF-8 between escapes
      {"\"a\xff\\n\xc3\"", "a\xef\xbf\xbd\n\xef\xbf\xbd"},
      // not one well-formed literal
      {"", std::nullopt},
      {R"(")", std::nullopt},
      {R"(abc)", std::nullopt},
      {R"("abc)", std::nullopt},
      {R"("a"b")", std::nullopt},
      {R"("\")", std::nullopt},
      {R"("\x41")", std::nullopt},
      {R"("\u12")", std::nullopt},
      {R"("\u12g4")", std::nullopt},
      {R"("\ud800\u12")", std::nullopt},
      {"\"a\nb\"", std::nullopt},
      {"\"a\0b\""s, std::nullopt},
      {R"( "a")", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_json_string(c.literal), c.text) << testing::PrintToString(c.literal);
  }
}

}  // namespace
}  // namespace text
