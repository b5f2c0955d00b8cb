// The size and the place a page gave a new window, from the geometry an engine reports for it
// (WebKitGTK's window properties), which has no word for "not given".
#pragma once

#include "core/navigation/window_features.hpp"

namespace shell {

struct ReportedGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The engine reports the opener's size when the page gave none, so a size counts only when it
// is one (both sides above zero) and differs from the opener's. A place counts when x or y is
// not zero. A size that counts becomes `features.size`, `features.position` says whether a place
// counts, and the rest of `features` stays as it is.
void read_reported_geometry(WindowFeatures& features, const ReportedGeometry& geometry,
                            int opener_width, int opener_height);

}  // namespace shell
