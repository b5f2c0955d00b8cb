#include "text/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace text {
namespace {

using namespace std::string_view_literals;

struct Utf8Case {
  std::string_view bytes;
  bool valid;
};

TEST(Utf8, AcceptsWellFormedAndRefusesEverythingElse) {
  const Utf8Case cases[] = {
      {""sv, true},
      {"https://ops.example.org"sv, true},
      {"\x00\x01\x1f\x7f"sv, true},  // control characters are still Unicode
      {"\xc3\xb6"sv, true},          // U+00F6
      {"\xe2\x82\xac"sv, true},      // U+20AC
      {"\xef\xbf\xbd"sv, true},      // U+FFFD
      {"\xf0\x9f\x98\x80"sv, true},  // U+1F600
      {"\xf4\x8f\xbf\xbf"sv, true},  // U+10FFFF, the last code point
      {"\xed\x9f\xbf"sv, true},      // U+D7FF, just below the surrogates
      {"\xee\x80\x80"sv, true},      // U+E000, just above them
      {"\x80"sv, false},             // a lone continuation byte
      {"\xbf"sv, false},
      {"\xc3"sv, false},          // truncated two-byte form
      {"a\xe2\x82"sv, false},     // truncated three-byte form at the end
      {"\xf0\x9f\x98"sv, false},  // truncated four-byte form
      {"\xc3\x28"sv, false},      // second byte not a continuation
      {"\xe2\x28\xa1"sv, false},
      {"\xe2\x82\x28"sv, false},      // third byte not a continuation
      {"\xf0\x9f\x98\x28"sv, false},  // fourth byte not a continuation
      {"\xc0\xaf"sv, false},          // overlong "/"
      {"\xc1\xbf"sv, false},
      {"\xe0\x80\xaf"sv, false},  // overlong three-byte
      {"\xe0\x9f\xbf"sv, false},
      {"\xf0\x80\x80\xaf"sv, false},  // overlong four-byte
      {"\xf0\x8f\xbf\xbf"sv, false},
      {"\xed\xa0\x80"sv, false},      // U+D800, a surrogate
      {"\xed\xbf\xbf"sv, false},      // U+DFFF
      {"\xf4\x90\x80\x80"sv, false},  // U+110000, beyond Unicode
      {"\xf5\x80\x80\x80"sv, false},
      {"\xf8\x88\x80\x80\x80"sv, false},  // five-byte form
      {"\xfe"sv, false},
      {"\xff"sv, false},
      {"https://ops.example.org/\xff"sv, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(Utf8Lossy, EachMaximalIllFormedSubpartBecomesOneReplacement) {
  constexpr std::string_view r = "\xEF\xBF\xBD";
  const std::vector<std::pair<std::string_view, std::string>> cases = {
      {"plain", "plain"},
      {"\xC3\xB6", "\xC3\xB6"},
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},       // U+10FFFF
      {"\xEF\xBB\xBF", "\xEF\xBB\xBF"},               // a BOM stays
      {"\x80", std::string(r)},                       // stray continuation byte
      {"\xC0\xAF", std::string(r) + std::string(r)},  // overlong lead, then stray
      {"\xE0\x80\x80", std::string(r) + std::string(r) + std::string(r)},
      {"\xED\xA0\x80", std::string(r) + std::string(r) + std::string(r)},  // surrogate
      {"\xF4\x90\x80\x80", std::string(r) + std::string(r) + std::string(r) + std::string(r)},
      {"\xE2\x82", std::string(r)},  // cut short: one replacement
      {"\xE2\x82x", std::string(r) + "x"},
      {"\xF0\x9F\x98", std::string(r)},
      {"a\xFFz", "a" + std::string(r) + "z"},
      {"\xF5\x80", std::string(r) + std::string(r)},
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(utf8_lossy(in), out);
    EXPECT_EQ(is_valid_utf8(in), out == in) << testing::PrintToString(std::string(in));
  }
}

TEST(DecodeUtf8, CodePointsWithOneReplacementPerMaximalSubpart) {
  const std::vector<std::pair<std::string_view, std::u32string>> cases = {
      {"", U""},
      {"a\xC3\xB6\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00F6\u20AC\U0001F600"},
      {"\xEF\xBB\xBFx", U"\uFEFFx"},  // the BOM is kept
      {"\xE2\x82", U"\uFFFD"},        // cut short at the end
      {"\xE2\x82x", U"\uFFFDx"},
      {"\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},    // overlong
      {"\xED\xA0\x80z", U"\uFFFD\uFFFD\uFFFDz"},  // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x9F\x98\xC3\xB6", U"\uFFFD\u00F6"},  // the breaking byte starts the next one
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(decode_utf8(in), out) << testing::PrintToString(std::string(in));
  }
}

TEST(Utf8ToUtf16, WellFormedTextOfEveryLength) {
  EXPECT_EQ(utf8_to_utf16(""), u"");
  EXPECT_EQ(utf8_to_utf16("de.qiro.ops"), u"de.qiro.ops");
  EXPECT_EQ(utf8_to_utf16("\xC3\xA4"), u"\u00E4");
  EXPECT_EQ(utf8_to_utf16("\xE2\x82\xAC"), u"\u20AC");
  EXPECT_EQ(utf8_to_utf16("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(utf8_to_utf16("\xF4\x8F\xBF\xBF"), u"\U0010FFFF");
}

TEST(Utf8ToUtf16, RefusesMalformedText) {
  for (const char* bad : {"\x80", "\xC0\xAF", "\xC3", "\xE0\x80\xAF", "\xED\xA0\x80",
                          "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "a\xC3(", "\xFF"}) {
    EXPECT_FALSE(utf8_to_utf16(bad).has_value()) << testing::PrintToString(std::string(bad));
  }
}

}  // namespace
}  // namespace text
