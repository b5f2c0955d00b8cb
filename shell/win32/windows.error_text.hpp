// The operating system's own description of an error code, for failure texts.
#pragma once

#include <cstdint>
#include <string>

namespace shell::win32 {

// The system message for `code` on one line; "error <code>" when the system has no text for it.
std::string os_error_text(std::uint32_t code);

// An HRESULT as "HRESULT 0x80004005 (Unspecified error)": the code in hex, which is how it is
// looked up, and the system's message for it.
std::string hresult_text(long result);

}  // namespace shell::win32
