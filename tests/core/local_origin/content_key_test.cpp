#include "core/local_origin/content_key.hpp"
#include <gtest/gtest.h>
#include "core/local_origin/percent_decode.hpp"

#include <vector>

namespace {

struct Case {
  std::string_view in;
  std::string_view out;
};

TEST(ContentKey, SeparatorsDotsAndEmptyParts) {
  const std::vector<Case> cases = {
      {"index.html", "/index.html"},
      {"/index.html", "/index.html"},
      {"\\index.html", "/index.html"},
      {"a/b/c", "/a/b/c"},
      {"a\\b/c", "/a/b/c"},
      {"a//b", "/a/b"},
      {"a/./b", "/a/b"},
      {"./a", "/a"},
      {"a/.", "/a"},
      {"a/", "/a"},
      {"a/../b", "/a/../b"},
      {"..", "/.."},
      {"...", "/..."},
      {".hidden", "/.hidden"},
      {"", "/"},
      {"/", "/"},
      {".", "/"},
      {"//.//", "/"},
      {"Index.HTML", "/Index.HTML"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shell::content_key(c.in), c.out) << c.in;
  }
}

TEST(PercentDecode, WellFormedAndMalformedEscapes) {
  const std::vector<Case> cases = {
      {"abc", "abc"},  {"%41", "A"},   {"%4a%4A", "JJ"},
      {"%", "%"},      {"%4", "%4"},   {"%4g", "%4g"},
      {"%%41", "%A"},  {"a%2", "a%2"}, {"%00", std::string_view("\0", 1)},
      {"%FF", "\xFF"}, {"+", "+"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shell::percent_decode(c.in), c.out) << c.in;
  }
}

}  // namespace
