// Telling the user something that happened in a window (the end of a download), in a message
// box owned by that window.
#pragma once

#include <windows.h>

#include <string_view>

#include "core/downloads/download_notice.hpp"

namespace shell::win32 {

// Modal to `owner`; returns once the user has read it.
void show_notice(HWND owner, const DownloadNotice& notice);

// The same with a button besides Close, such as "Show in folder" (`action_label`, an underscore
// before its access key); true when the user pressed it. Close stays the default button.
bool show_notice_with_action(HWND owner, const DownloadNotice& notice,
                             std::string_view action_label);

}  // namespace shell::win32
