// Telling the user something that happened in a window (the end of a download), in a message
// box owned by that window.
#pragma once

#include <windows.h>

#include "core/downloads/download_notice.hpp"

namespace shell::win32 {

// Modal to `owner`; returns once the user has read it.
void show_notice(HWND owner, const DownloadNotice& notice);

}  // namespace shell::win32
