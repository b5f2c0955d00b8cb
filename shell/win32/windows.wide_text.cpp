#include "win32/windows.wide_text.hpp"

#include <windows.h>

#include "text/utf8.hpp"

namespace shell::win32 {
namespace {

std::optional<std::string> convert(std::wstring_view text, DWORD flags) {
  if (text.empty()) {
    return std::string();
  }
  const int size = static_cast<int>(text.size());
  const int needed =
      WideCharToMultiByte(CP_UTF8, flags, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) {
    return std::nullopt;
  }
  std::string out(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, flags, text.data(), size, out.data(), needed, nullptr, nullptr);
  return out;
}

}  // namespace

std::optional<std::wstring> to_wide(std::string_view text) {
  auto units = text::utf8_to_utf16(text);
  if (!units) {
    return std::nullopt;
  }
  return std::wstring(units->begin(), units->end());
}

std::optional<std::string> from_wide(std::wstring_view text) {
  return convert(text, WC_ERR_INVALID_CHARS);
}

std::string from_wide_lossy(std::wstring_view text) {
  return convert(text, 0).value_or("");
}

}  // namespace shell::win32
