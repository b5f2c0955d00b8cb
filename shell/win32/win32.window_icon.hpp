// The application's default window icon, read from the executable's icon group, and the kept
// icon image turned into the icon handle a window takes.
#pragma once

#include <windows.h>

#include <expected>

#include "core/error.hpp"
#include "core/window/icon_image.hpp"

namespace shell::win32 {

inline constexpr int kDefaultIconGroup = 32512;

// Loads icon group 32512 of `module` (the executable itself when none is given) at the system
// icon size. A failure is not fatal to the caller: the application then has no default icon.
std::expected<IconImage, Error> load_default_window_icon(HMODULE module = nullptr);

// A 32-bit icon with the image's alpha; nullptr when Windows refuses it.
HICON make_icon(const IconImage& image);

}  // namespace shell::win32
