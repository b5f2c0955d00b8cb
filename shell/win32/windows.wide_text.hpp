// Text at the Windows boundary: the shell keeps UTF-8, Windows takes and gives UTF-16.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell::win32 {

// UTF-8 to UTF-16; malformed UTF-8 never comes from the shell's own constants, and for outside
// text the caller decides, so the answer is empty then.
std::optional<std::wstring> to_wide(std::string_view text);

// UTF-16 to UTF-8; empty when the text holds an unpaired surrogate.
std::optional<std::string> from_wide(std::wstring_view text);

// For texts that only go into messages: unpaired surrogates become U+FFFD.
std::string from_wide_lossy(std::wstring_view text);

}  // namespace shell::win32
