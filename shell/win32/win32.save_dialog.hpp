// The platform's save dialog (the common item dialog of Windows), for the user to choose where
// a download goes.
#pragma once

#include <windows.h>

#include <expected>
#include <optional>
#include <string>

#include "core/error.hpp"

namespace shell::win32 {

// Asks, modal to `owner`, starting in `folder` (when it is not empty) with `name` in the name
// field, under `title` and with `save` on the button that accepts (the system's own words for
// the rest). Gives the chosen path, nothing when the user cancelled, or what went wrong. The
// dialog itself asks before it returns a file that exists: such a path the user chose to
// replace.
std::expected<std::optional<std::wstring>, Error> ask_save_path(HWND owner,
                                                                const std::wstring& folder,
                                                                const std::wstring& name,
                                                                const std::wstring& title,
                                                                const std::wstring& save);

}  // namespace shell::win32
