// The operating system's own description of an error code, for failure texts.
#pragma once

#include <cstdint>
#include <string>

namespace shell::win32 {

// The system message for `code` on one line; "error <code>" when the system has no text for it.
std::string os_error_text(std::uint32_t code);

}  // namespace shell::win32
