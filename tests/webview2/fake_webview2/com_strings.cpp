/*
 * Converts text between UTF-16 and UTF-8 and copies it into COM task memory. Each conversion calls
 * the Windows API twice, first to measure and then to fill a string of exactly that size.
 */
#include "com_strings.hpp"

#include <objbase.h>

#include <cstring>

namespace fake_webview2 {

std::string to_utf8(std::wstring_view text) {
  if (text.empty()) {
    // The API fails on a length of zero, so empty text returns first.
    return {};
  }
  const int length = static_cast<int>(text.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), size, nullptr, nullptr);
  return out;
}

std::string to_utf8(const wchar_t* text) {
  return text == nullptr ? std::string() : to_utf8(std::wstring_view(text));
}

std::wstring to_wide(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), size);
  return out;
}

HRESULT hand_out(std::wstring_view text, LPWSTR* out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  // One more unit for the terminator: "copy" takes 5 units.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (*out == nullptr) {
    return E_OUTOFMEMORY;
  }
  // A view need not end in a null, so the terminator is written separately.
  std::memcpy(*out, text.data(), text.size() * sizeof(wchar_t));
  (*out)[text.size()] = L'\0';
  return S_OK;
}

}  // namespace fake_webview2
