#include "core/app/semver.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace shell {
namespace {

struct ValidCase {
  const char* text;
  SemVer expected;
};

TEST(SemVer, ParsesValidVersions) {
  constexpr auto max = std::numeric_limits<std::uint64_t>::max();
  const ValidCase cases[] = {
      {"0.1.0", {0, 1, 0, {}, {}}},
      {"0.0.0", {0, 0, 0, {}, {}}},
      {"1.2.3", {1, 2, 3, {}, {}}},
      {"10.20.30", {10, 20, 30, {}, {}}},
      {"18446744073709551615.0.1", {max, 0, 1, {}, {}}},
      {"1.0.0-alpha", {1, 0, 0, {"alpha"}, {}}},
      {"1.0.0-alpha.1", {1, 0, 0, {"alpha", "1"}, {}}},
      {"1.0.0-0.3.7", {1, 0, 0, {"0", "3", "7"}, {}}},
      {"1.0.0-x.7.z.92", {1, 0, 0, {"x", "7", "z", "92"}, {}}},
      {"1.0.0-x-y-z.--", {1, 0, 0, {"x-y-z", "--"}, {}}},
      {"1.0.0-0A.is.legal", {1, 0, 0, {"0A", "is", "legal"}, {}}},
      {"1.0.0-alpha+001", {1, 0, 0, {"alpha"}, {"001"}}},
      {"1.0.0+20130313144700", {1, 0, 0, {}, {"20130313144700"}}},
      {"1.0.0-beta+exp.sha.5114f85", {1, 0, 0, {"beta"}, {"exp", "sha", "5114f85"}}},
      {"1.0.0+21AF26D3----117B344092BD", {1, 0, 0, {}, {"21AF26D3----117B344092BD"}}},
      {"1.0.0-rc.1+build-1.0", {1, 0, 0, {"rc", "1"}, {"build-1", "0"}}},
  };
  for (const auto& c : cases) {
    auto parsed = parse_semver(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text << ": " << parsed.error().description;
    EXPECT_EQ(*parsed, c.expected) << c.text;
    EXPECT_EQ(to_string(*parsed), c.text);
  }
}

struct InvalidCase {
  const char* text;
  const char* reason;  // part of the description
};

TEST(SemVer, RefusesInvalidVersions) {
  const InvalidCase cases[] = {
      {"", "expected major.minor.patch"},
      {"1", "expected major.minor.patch"},
      {"1.2", "expected major.minor.patch"},
      {"1.2.3.4", "more than three"},
      {"1..3", "minor number is empty"},
      {"1.2.", "patch number is empty"},
      {"01.1.1", "major number has a leading zero"},
      {"1.01.1", "minor number has a leading zero"},
      {"1.1.01", "patch number has a leading zero"},
      {"v1.2.3", "major number is not a number"},
      {" 1.2.3", "major number is not a number"},
      {"1.2.3 ", "patch number is not a number"},
      {"1.2.-3", "patch number is empty"},
      {"1.2.3a", "patch number is not a number"},
      {"18446744073709551616.0.0", "major number is too large"},
      {"1.99999999999999999999.0", "minor number is too large"},
      {"1.2.3-", "pre-release has an empty identifier"},
      {"1.2.3-alpha..1", "pre-release has an empty identifier"},
      {"1.2.3-alpha.", "pre-release has an empty identifier"},
      {"1.2.3-01", "leading zero"},
      {"1.2.3-alpha.0123", "leading zero"},
      {"1.2.3-alpha_beta", "outside [0-9A-Za-z-]"},
      {"1.2.3-\xc3\xa4", "outside [0-9A-Za-z-]"},
      {"1.2.3+", "build metadata has an empty identifier"},
      {"1.2.3+a..b", "build metadata has an empty identifier"},
      {"1.2.3+a+b", "outside [0-9A-Za-z-]"},
      {"1.2.3-+b", "pre-release has an empty identifier"},
      {"1.2.3+b$", "outside [0-9A-Za-z-]"},
  };
  for (const auto& c : cases) {
    auto parsed = parse_semver(c.text);
    ASSERT_FALSE(parsed.has_value()) << c.text;
    EXPECT_NE(parsed.error().description.find(c.reason), std::string::npos)
        << c.text << " gave: " << parsed.error().description;
    EXPECT_EQ(parsed.error().description.rfind("\"" + std::string(c.text) + "\"", 0), 0u)
        << parsed.error().description;
  }
}

TEST(SemVer, EmbeddedNulIsNotIgnored) {
  auto parsed = parse_semver(std::string_view("1.2.3\0", 6));
  EXPECT_FALSE(parsed.has_value());
}

}  // namespace
}  // namespace shell
