#include "core/navigation/popup_geometry.hpp"

namespace shell {

void read_reported_geometry(WindowFeatures& features, const ReportedGeometry& geometry,
                            int opener_width, int opener_height) {
  if (geometry.width > 0 && geometry.height > 0 &&
      (geometry.width != opener_width || geometry.height != opener_height))
    features.size =
        LogicalSize{static_cast<double>(geometry.width), static_cast<double>(geometry.height)};
  features.position = geometry.x != 0 || geometry.y != 0;
}

}  // namespace shell
