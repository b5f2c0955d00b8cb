// Reading single registry values as text.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace shell::win32 {

// The value as text: strings as they are, DWORDs as decimal numbers. Nothing when the key or
// value is missing, has another type or is not Unicode. `view` selects the 32- or 64-bit
// registry view (KEY_WOW64_32KEY, KEY_WOW64_64KEY or 0 for the process's own).
std::optional<std::string> read_registry_text(HKEY root, const std::wstring& key,
                                              const std::wstring& value, REGSAM view = 0);

}  // namespace shell::win32
