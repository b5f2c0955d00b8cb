#include "text/percent_decode.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct Case {
  std::string_view in;
  std::string_view out;
};

TEST(PercentDecode, WellFormedAndMalformedEscapes) {
  const std::vector<Case> cases = {
      {"abc", "abc"},  {"%41", "A"},   {"%4a%4A", "JJ"},
      {"%", "%"},      {"%4", "%4"},   {"%4g", "%4g"},
      {"%%41", "%A"},  {"a%2", "a%2"}, {"%00", std::string_view("\0", 1)},
      {"%FF", "\xFF"}, {"+", "+"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text::percent_decode(c.in), c.out) << c.in;
  }
}

}  // namespace
