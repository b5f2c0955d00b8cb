#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/page_requests/glob_pattern.hpp"

namespace shell {
namespace {

TEST(GlobPattern, MatchesTable) {
  struct Case {
    std::string_view pattern;
    std::string_view text;
    bool matches;
  };
  const Case cases[] = {
      {"", "", true},
      {"", "main", false},
      {"main", "main", true},
      {"main", "Main", false},
      {"main", "mai", false},
      {"main", "mains", false},
      {"*", "", true},
      {"*", "anything at all", true},
      {"?", "", false},
      {"?", "a", true},
      {"?", "ab", false},
      {"m?in", "main", true},
      {"m*n", "mn", true},
      {"m*n", "maaan", true},
      {"m*n", "maaanx", false},
      {"*main", "remain", true},
      {"main*", "main-2", true},
      {"**", "x", true},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXcYb", false},
      {"https://ops.example.org/*", "https://ops.example.org/board?x=1", true},
      {"https://ops.example.org/*", "https://ops.example.org.evil.test/", false},
      {"https://ops.example.org/*", "https://ops.example.org", false},
      {"https://*.example.org/*", "https://a.b.example.org/", true},
      {"https://*.example.org/*", "https://example.org/", false},
      // Back-tracking has to give the star more than the first match it finds.
      {"*ab", "aab", true},
      {"*aab", "aaab", true},
      {"a*a*a*a*a*a*a*b",
       std::string_view{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}, false},
      {"a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", true},
      {std::string_view{"a\0*", 3}, std::string_view{"a\0bc", 4}, true},
      {"*", std::string_view{"\xff\xfe", 2}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(glob_matches(c.pattern, c.text), c.matches)
        << "pattern '" << c.pattern << "' text '" << c.text << "'";
  }
}

TEST(GlobPattern, AnEmptyListMatchesNothing) {
  EXPECT_FALSE(any_glob_matches({}, ""));
  EXPECT_FALSE(any_glob_matches({}, "main"));
  std::vector<std::string> patterns{"other", "ma?n"};
  EXPECT_TRUE(any_glob_matches(patterns, "main"));
  EXPECT_FALSE(any_glob_matches(patterns, "mains"));
}

}  // namespace
}  // namespace shell
