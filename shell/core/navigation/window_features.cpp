#include "core/navigation/window_features.hpp"

#include <algorithm>
#include <cmath>

namespace shell {
namespace {

constexpr LogicalSize kDefaultPopupSize{1024, 768};
// Smaller than this, a page cannot be used; larger than this, no screen shows it.
constexpr LogicalSize kSmallestPopup{320, 240};
constexpr LogicalSize kLargestPopup{7680, 4320};

double within(double value, double low, double high, double fallback) {
  if (!std::isfinite(value))
    return fallback;
  return std::clamp(value, low, high);
}

}  // namespace

bool asks_for_popup(const WindowFeatures& features) {
  return features.size || features.position || !features.menubar || !features.statusbar ||
         !features.scrollbars || !features.resizable ||
         (!features.locationbar && !features.toolbar);
}

LogicalSize popup_inner_size(const WindowFeatures& features) {
  if (!features.size)
    return kDefaultPopupSize;
  return {within(features.size->width, kSmallestPopup.width, kLargestPopup.width,
                 kDefaultPopupSize.width),
          within(features.size->height, kSmallestPopup.height, kLargestPopup.height,
                 kDefaultPopupSize.height)};
}

}  // namespace shell
