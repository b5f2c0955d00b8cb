#include "text/ascii.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct CaseOfChar {
  char in;
  char lower;
  char upper;
};

TEST(Ascii, LettersChangeCaseAndNothingElseDoes) {
  const std::vector<CaseOfChar> cases = {
      {'A', 'a', 'A'},          {'Z', 'z', 'Z'}, {'a', 'a', 'A'},    {'z', 'z', 'Z'},
      {'@', '@', '@'},          {'[', '[', '['}, {'`', '`', '`'},    {'{', '{', '{'},
      {'0', '0', '0'},          {'-', '-', '-'}, {'\0', '\0', '\0'}, {'\xC4', '\xC4', '\xC4'},
      {'\xE4', '\xE4', '\xE4'},
  };
  for (const CaseOfChar& c : cases) {
    EXPECT_EQ(text::ascii_lower(c.in), c.lower) << static_cast<int>(c.in);
    EXPECT_EQ(text::ascii_upper(c.in), c.upper) << static_cast<int>(c.in);
  }
}

struct Comparison {
  std::string_view a;
  std::string_view b;
  bool equal;
};

TEST(Ascii, EqualWithoutRegardToLetterCase) {
  const std::vector<Comparison> cases = {
      {"", "", true},
      {"all", "ALL", true},
      {"Interactive", "iNTERACTIVE", true},
      {"de", "de", true},
      {"en", "e", false},
      {"e", "en", false},
      {"a1-b", "A1-B", true},
      {"@", "`", false},
      {"[", "{", false},
      {"\xC4", "\xE4", false},
      {"http://x", "HTTP://X", true},
  };
  for (const Comparison& c : cases) {
    EXPECT_EQ(text::ascii_iequal(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(text::ascii_iequal(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
}

}  // namespace
