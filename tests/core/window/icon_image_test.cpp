#include "core/window/icon_image.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace shell {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(IconSide, MetricsOfZeroOrBelowBecome32) {
  struct Case {
    int metric;
    int side;
  };
  for (const Case c :
       {Case{32, 32}, Case{48, 48}, Case{1, 1}, Case{0, 32}, Case{-1, 32}, Case{-4096, 32}}) {
    EXPECT_EQ(icon_side_for_metric(c.metric), c.side) << c.metric;
  }
}

TEST(IconFromBgra, SwapsRedAndBlueAndKeepsAlphaWhenAnyIsSet) {
  // 2x1: one opaque blue pixel, one transparent red one; the mask would say otherwise and
  // must be ignored because an alpha channel is present.
  const Bytes colour = {0xFF, 0x10, 0x20, 0xFF, 0x30, 0x40, 0xEE, 0x00};
  const Bytes mask = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};
  const auto icon = icon_from_bgra(2, 1, colour, mask);
  ASSERT_TRUE(icon.has_value()) << icon.error().description;
  EXPECT_EQ(icon->width, 2u);
  EXPECT_EQ(icon->height, 1u);
  EXPECT_EQ(icon->rgba, (Bytes{0x20, 0x10, 0xFF, 0xFF, 0xEE, 0x40, 0x30, 0x00}));
}

TEST(IconFromBgra, OneNonZeroAlphaAnywhereKeepsAllAlphas) {
  const Bytes colour = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 1, 1, 1, 1};
  const auto icon = icon_from_bgra(2, 2, colour, {});
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->rgba[3], 0);
  EXPECT_EQ(icon->rgba[15], 1);
}

TEST(IconFromBgra, AllAlphaZeroTakesTransparencyFromTheMaskFirstByte) {
  // Only the first byte of each mask pixel decides: 0 is opaque, anything else transparent.
  const Bytes colour = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0};
  const Bytes mask = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
                      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  const auto icon = icon_from_bgra(2, 2, colour, mask);
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->rgba, (Bytes{3, 2, 1, 255, 6, 5, 4, 0, 9, 8, 7, 0, 12, 11, 10, 255}));
}

TEST(IconFromBgra, RefusesWhatItCannotConvert) {
  const Bytes four(4, 0);
  const Bytes sixteen(16, 0);
  struct Case {
    const char* name;
    std::uint32_t width, height;
    std::optional<std::span<const std::uint8_t>> colour;
    std::span<const std::uint8_t> mask;
  };
  const Case cases[] = {
      {"monochrome: no colour bitmap", 1, 1, std::nullopt, four},
      {"colour rows shorter than the size", 2, 2, std::span(four), sixteen},
      {"colour rows longer than the size", 1, 1, std::span(sixteen), four},
      {"no pixels", 0, 0, std::span<const std::uint8_t>(), {}},
      {"all alpha 0 and the mask too short", 2, 2, std::span(sixteen), four},
      {"all alpha 0 and no mask", 1, 1, std::span(four), {}},
      {"dimensions that overflow", 0xFFFFFFFFu, 0xFFFFFFFFu, std::span(four), four},
  };
  for (const Case& c : cases) {
    const auto icon = icon_from_bgra(c.width, c.height, c.colour, c.mask);
    ASSERT_FALSE(icon.has_value()) << c.name;
    EXPECT_EQ(icon.error().kind, ErrorKind::invalid_input) << c.name;
  }
  EXPECT_EQ(icon_from_bgra(1, 1, std::nullopt, four).error().description,
            "monochrome icons are not supported");
}

TEST(IconToBgra, RoundTripsWithTheLoaderConversion) {
  const Bytes colour = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
  const auto icon = icon_from_bgra(2, 1, colour, {});
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon_to_bgra(*icon), colour);
}

}  // namespace
}  // namespace shell
