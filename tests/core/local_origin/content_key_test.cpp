#include "core/local_origin/content_key.hpp"
#include <gtest/gtest.h>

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

}  // namespace
