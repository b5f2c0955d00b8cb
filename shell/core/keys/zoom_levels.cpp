#include "core/keys/zoom_levels.hpp"

#include <cmath>

namespace shell {
namespace {

// Engines round the factor they are given; a level counts as reached within this much.
constexpr double kTolerance = 0.005;

bool usable(double factor) {
  return std::isfinite(factor) && factor > 0;
}

}  // namespace

double zoom_in(double current) {
  if (!usable(current))
    return kDefaultZoom;
  for (double level : kZoomLevels) {
    if (level > current + kTolerance)
      return level;
  }
  // Beyond the largest level already (set by someone else): zooming in never shrinks.
  return current > kZoomLevels.back() ? current : kZoomLevels.back();
}

double zoom_out(double current) {
  if (!usable(current))
    return kDefaultZoom;
  for (auto level = kZoomLevels.rbegin(); level != kZoomLevels.rend(); ++level) {
    if (*level < current - kTolerance)
      return *level;
  }
  return current < kZoomLevels.front() ? current : kZoomLevels.front();
}

double zoom_after(BrowserAction action, double current) {
  switch (action) {
    case BrowserAction::zoom_in:
      return zoom_in(current);
    case BrowserAction::zoom_out:
      return zoom_out(current);
    case BrowserAction::zoom_reset:
      return kDefaultZoom;
    default:
      return current;
  }
}

}  // namespace shell
