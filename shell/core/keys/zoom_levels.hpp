// The zoom levels that zoom in and out step through, the browsers' own: 25 % to 500 %.
// Levels are factors as both engines take them (1.0 is 100 %).
#pragma once

#include <array>

#include "core/keys/browser_keys.hpp"

namespace shell {

inline constexpr std::array<double, 17> kZoomLevels = {
    0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0, 5.0,
};
inline constexpr double kDefaultZoom = 1.0;

// The next level above `current`. A factor between two levels (set by someone else) goes to the
// next level in the step's direction; at or beyond the largest level the factor stays. A factor
// that is not a positive finite number starts again from kDefaultZoom.
double zoom_in(double current);
// The next level below `current`; at or below the smallest level the factor stays.
double zoom_out(double current);

// The factor after `action`: zoom_in, zoom_out, kDefaultZoom for zoom_reset; any other action
// leaves `current` as it is.
double zoom_after(BrowserAction action, double current);

}  // namespace shell
