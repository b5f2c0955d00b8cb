// The application's default window icon, read from the program's own resources where the
// platform keeps window icons there.
#pragma once

#include <optional>

#include "core/window/icon_image.hpp"

namespace shell {

// On Windows the executable's icon group 32512 at the system icon size; a failure leaves no
// icon and is not reported. On Linux windows take their icon from the installed icon theme,
// so there is nothing to load.
std::optional<IconImage> load_default_window_icon();

}  // namespace shell
