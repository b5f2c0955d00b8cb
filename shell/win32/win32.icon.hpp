// Turning the kept icon image into a Windows icon handle.
#pragma once

#include <windows.h>

#include "core/window/icon_image.hpp"

namespace shell::win32 {

// A 32-bit icon with the image's alpha; nullptr when Windows refuses it.
HICON make_icon(const IconImage& image);

}  // namespace shell::win32
