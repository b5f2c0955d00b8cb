// The size and place a page gave a pop-up, read from the geometry WebKitGTK reports for it.
#include "core/navigation/popup_geometry.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace shell {
namespace {

TEST(PopupGeometry, ASizeOtherThanTheOpenersAndAPlaceOffTheCorner) {
  constexpr int kOpenerWidth = 1024;
  constexpr int kOpenerHeight = 768;
  const struct {
    const char* what;
    ReportedGeometry geometry;
    std::optional<LogicalSize> size;
    bool position;
  } cases[] = {
      {"nothing given", {0, 0, 0, 0}, std::nullopt, false},
      {"the opener's size reported", {0, 0, 1024, 768}, std::nullopt, false},
      {"a size of its own", {0, 0, 500, 600}, LogicalSize{500, 600}, false},
      {"only the width differs", {0, 0, 500, 768}, LogicalSize{500, 768}, false},
      {"only the height differs", {0, 0, 1024, 600}, LogicalSize{1024, 600}, false},
      {"no width", {0, 0, 0, 600}, std::nullopt, false},
      {"no height", {0, 0, 500, 0}, std::nullopt, false},
      {"a negative size", {0, 0, -500, 600}, std::nullopt, false},
      {"a place", {10, 20, 500, 600}, LogicalSize{500, 600}, true},
      {"only x", {10, 0, 0, 0}, std::nullopt, true},
      {"only y", {0, 20, 1024, 768}, std::nullopt, true},
      {"a place off the screen", {-10, 0, 0, 0}, std::nullopt, true},
  };
  for (const auto& c : cases) {
    WindowFeatures features;
    features.menubar = false;
    read_reported_geometry(features, c.geometry, kOpenerWidth, kOpenerHeight);
    EXPECT_EQ(features.size, c.size) << c.what;
    EXPECT_EQ(features.position, c.position) << c.what;
    // The rest of the features stays as it was.
    EXPECT_FALSE(features.menubar) << c.what;
    EXPECT_TRUE(features.toolbar) << c.what;
  }
}

TEST(PopupGeometry, ASizeAlreadyReadStaysWhenTheReportHasNone) {
  WindowFeatures features;
  features.size = LogicalSize{300, 200};
  read_reported_geometry(features, {0, 0, 1024, 768}, 1024, 768);
  EXPECT_EQ(features.size, (LogicalSize{300, 200}));
}

}  // namespace
}  // namespace shell
