#include "core/startup/env_reading.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using namespace std::string_view_literals;

TEST(EnvReading, ClassifiesPosixBytes) {
  EXPECT_EQ(classify_env_bytes(std::nullopt), EnvReading(EnvAbsent{}));
  EXPECT_EQ(classify_env_bytes(""sv), EnvReading(EnvPresent{""}));
  EXPECT_EQ(classify_env_bytes("  https://a.example/  "sv),
            EnvReading(EnvPresent{"  https://a.example/  "}));
  EXPECT_EQ(classify_env_bytes("https://b\xc3\xbc.example"sv),
            EnvReading(EnvPresent{"https://b\xc3\xbc.example"}));
  EXPECT_EQ(classify_env_bytes("https://a.example/\xff"sv), EnvReading(EnvNotUnicode{}));
  EXPECT_EQ(classify_env_bytes("\xed\xa0\x80"sv), EnvReading(EnvNotUnicode{}));
}

TEST(EnvReading, ClassifiesWindowsUtf16) {
  EXPECT_EQ(classify_env_utf16(std::nullopt), EnvReading(EnvAbsent{}));
  EXPECT_EQ(classify_env_utf16(u""sv), EnvReading(EnvPresent{""}));
  EXPECT_EQ(classify_env_utf16(u"https://b\u00fc.example/\u20ac"sv),
            EnvReading(EnvPresent{"https://b\xc3\xbc.example/\xe2\x82\xac"}));
  EXPECT_EQ(classify_env_utf16(u"\U0001F600"sv), EnvReading(EnvPresent{"\xf0\x9f\x98\x80"}));
  const char16_t lone_high[] = {u'a', 0xD83D, u'b'};
  const char16_t lone_low[] = {0xDE00, u'a'};
  const char16_t high_at_end[] = {u'a', 0xD83D};
  const char16_t reversed_pair[] = {0xDE00, 0xD83D};
  for (std::u16string_view units :
       {std::u16string_view(lone_high, 3), std::u16string_view(lone_low, 2),
        std::u16string_view(high_at_end, 2), std::u16string_view(reversed_pair, 2)}) {
    EXPECT_EQ(classify_env_utf16(units), EnvReading(EnvNotUnicode{}));
  }
}

TEST(EnvReading, PresentValueIsUsedUnchangedOtherwiseTheFallback) {
  constexpr std::string_view fallback = "https://fallback.example";
  struct Case {
    EnvReading reading;
    std::string expected;
  };
  const Case cases[] = {
      {EnvPresent{"https://ops.example.org"}, "https://ops.example.org"},
      {EnvPresent{""}, ""},  // empty is a value, not a reason to fall back
      {EnvPresent{"  HTTPS://Ops.Example.org  "}, "  HTTPS://Ops.Example.org  "},
      {EnvAbsent{}, std::string(fallback)},
      {EnvNotUnicode{}, std::string(fallback)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(choose_value(c.reading, fallback), c.expected);
}

}  // namespace
}  // namespace shell
