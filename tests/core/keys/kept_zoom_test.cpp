// The zoom chosen for an installation is kept in a small file of the data folder: read back for
// that installation only, and nothing in the file that is not a zoom level does anything.
#include "core/keys/kept_zoom.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/keys/zoom_levels.hpp"

namespace shell {
namespace {

constexpr std::string_view kOps = "https://ops.example.org";

TEST(KeptZoom, TheFactorKeptForTheOriginOnly) {
  const struct {
    const char* what;
    std::string content;
    std::optional<double> kept;
  } cases[] = {
      {"no file yet", "", std::nullopt},
      {"this installation's line", "https://ops.example.org 1.25\n", 1.25},
      {"without the last line break", "https://ops.example.org 0.67", 0.67},
      {"among others", "https://other.example 2.00\nhttps://ops.example.org 0.50\n", 0.5},
      {"only another installation's", "https://other.example 2.00\n", std::nullopt},
      {"another port is another origin", "https://ops.example.org:8443 1.50\n", std::nullopt},
      {"the last line for the origin counts",
       "https://ops.example.org 1.50\nhttps://ops.example.org 3.00\n", 3.0},
      {"rounded as written", "https://ops.example.org 1.1\n", 1.1},
      {"a factor no zoom step reaches", "https://ops.example.org 1.23\n", std::nullopt},
      {"beyond the largest level", "https://ops.example.org 9.00\n", std::nullopt},
      {"not a number", "https://ops.example.org big\n", std::nullopt},
      {"a negative factor", "https://ops.example.org -1.25\n", std::nullopt},
      {"exponent notation", "https://ops.example.org 1.25e0\n", std::nullopt},
      {"not a finite number", "https://ops.example.org inf\n", std::nullopt},
      {"trailing text", "https://ops.example.org 1.25 x\n", std::nullopt},
      {"a line of Windows", "https://ops.example.org 1.25\r\n", std::nullopt},
      {"binary content", std::string("\0\xff\x01 1.25\n", 8), std::nullopt},
      {"a settings file of some other program", "[zoom]\nlevel=1.25\n", std::nullopt},
      {"too large to be ours", std::string(70000, '#') + "\nhttps://ops.example.org 1.25\n",
       std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kept_zoom(c.content, kOps), c.kept) << c.what;
}

TEST(KeptZoom, KeepingAFactorRewritesOnlyThatOriginsLine) {
  const struct {
    const char* what;
    std::string content;
    double factor;
    std::string kept;
  } cases[] = {
      {"the first choice", "", 1.25, "https://ops.example.org 1.25\n"},
      {"a new choice replaces the old", "https://ops.example.org 1.25\n", 0.5,
       "https://ops.example.org 0.50\n"},
      {"others stay, in their order",
       "https://a.example 2.00\nhttps://ops.example.org 1.25\nhttps://b.example 0.33\n", 1.5,
       "https://a.example 2.00\nhttps://b.example 0.33\nhttps://ops.example.org 1.50\n"},
      {"100 % needs no line", "https://a.example 2.00\nhttps://ops.example.org 1.25\n", 1.0,
       "https://a.example 2.00\n"},
      {"an engine's rounding is the level", "", 1.0999999, "https://ops.example.org 1.10\n"},
      {"a factor that is no level is not kept", "https://ops.example.org 1.25\n", 1.23, ""},
      {"lines that are not ours go", "garbage\n[zoom]\nhttps://a.example 7.00\n", 2.0,
       "https://ops.example.org 2.00\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keep_zoom(c.content, kOps, c.factor), c.kept) << c.what;
  }
}

TEST(KeptZoom, EveryLevelIsReadBackAsWritten) {
  for (double level : kZoomLevels) {
    const auto read = kept_zoom(keep_zoom("https://a.example 2.00\n", kOps, level), kOps);
    EXPECT_EQ(read, level == kDefaultZoom ? std::nullopt : std::optional<double>(level)) << level;
  }
}

TEST(KeptZoom, OnlyTheInstallationsOwnPagesChooseItsZoom) {
  const auto installation = url::parse("https://ops.example.org/app/start");
  ASSERT_TRUE(installation);
  const struct {
    const char* document;
    bool kept;
  } cases[] = {
      {"https://ops.example.org/app/start", true},
      {"https://ops.example.org/other?x=1#y", true},
      {"https://OPS.example.org:443/", true},
      {"https://ops.example.org:8443/", false},
      {"http://ops.example.org/", false},
      {"https://login.example.org/authorize", false},
      {"https://ops.example.org.evil.example/", false},
      {"https://ops.example.org@evil.example/", false},
      {"about:blank", false},
      {"", false},
      {"not an address", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zoom_is_the_installations(*installation, c.document), c.kept) << c.document;
}

}  // namespace
}  // namespace shell
