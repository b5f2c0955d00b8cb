// Zoom steps through the browsers' levels from 25 % to 500 % and back to 100 %.
#include "core/keys/zoom_levels.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace shell {
namespace {

TEST(ZoomLevels, SteppingVisitsEveryLevelInOrderAndStopsAtTheEnds) {
  std::vector<double> up;
  for (double factor = kZoomLevels.front(); up.size() < kZoomLevels.size() + 2;
       factor = zoom_in(factor))
    up.push_back(factor);
  std::vector<double> expected_up(kZoomLevels.begin(), kZoomLevels.end());
  expected_up.insert(expected_up.end(), {5.0, 5.0});
  EXPECT_EQ(up, expected_up);

  std::vector<double> down;
  for (double factor = kZoomLevels.back(); down.size() < kZoomLevels.size() + 1;
       factor = zoom_out(factor))
    down.push_back(factor);
  std::vector<double> expected_down(kZoomLevels.rbegin(), kZoomLevels.rend());
  expected_down.push_back(0.25);
  EXPECT_EQ(down, expected_down);
}

TEST(ZoomLevels, FactorsBetweenLevelsOrOutsideGoTheRightWay) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double current;
    double in;
    double out;
  } cases[] = {
      {1.0, 1.1, 0.9},
      {1.2, 1.25, 1.1},
      // An engine that gives 1.1 back as 1.0999 is still at 110 %.
      {1.0999, 1.25, 1.0},
      {0.3334, 0.5, 0.25},
      {7.0, 7.0, 5.0},   // beyond the largest: zooming in does not shrink
      {0.1, 0.25, 0.1},  // below the smallest: zooming out does not grow
      {0.0, 1.0, 1.0},
      {-2.0, 1.0, 1.0},
      {nan, 1.0, 1.0},
      {inf, 1.0, 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zoom_in(c.current), c.in) << c.current;
    EXPECT_EQ(zoom_out(c.current), c.out) << c.current;
  }
}

TEST(ZoomLevels, TheFactorAfterAnAction) {
  EXPECT_EQ(zoom_after(BrowserAction::zoom_in, 1.0), 1.1);
  EXPECT_EQ(zoom_after(BrowserAction::zoom_out, 1.0), 0.9);
  EXPECT_EQ(zoom_after(BrowserAction::zoom_reset, 2.5), 1.0);
  EXPECT_EQ(zoom_after(BrowserAction::reload, 2.5), 2.5);
  EXPECT_EQ(zoom_after(BrowserAction::none, 0.67), 0.67);
}

}  // namespace
}  // namespace shell
