#include "win32/windows.error_text.hpp"

#include <windows.h>

#include <cstdio>

#include "win32/windows.wide_text.hpp"

namespace shell::win32 {

std::string os_error_text(std::uint32_t code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text;
  if (length > 0 && buffer != nullptr) {
    text = from_wide_lossy(std::wstring_view(buffer, length));
  }
  if (buffer != nullptr) {
    LocalFree(buffer);
  }
  // The system ends its messages with a line break, which would break the one-line failure.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  if (text.empty()) {
    text = "error " + std::to_string(code);
  }
  return text;
}

std::string hresult_text(long result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result) & 0xFFFFFFFFUL);
  return std::string("HRESULT ") + code + " (" + os_error_text(static_cast<std::uint32_t>(result)) +
         ")";
}

}  // namespace shell::win32
