// Strings across the COM boundary: the runtime hands out strings the caller frees with
// CoTaskMemFree, and the double keeps its own texts as UTF-8 (the log is UTF-8).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace fake_webview2 {

// UTF-8 of UTF-16 text; an unpaired surrogate becomes U+FFFD. A null pointer gives "".
std::string to_utf8(std::wstring_view text);
std::string to_utf8(const wchar_t* text);

// UTF-16 of UTF-8 text; ill-formed sequences become U+FFFD.
std::wstring to_wide(std::string_view text);

// Copies `text` into memory from CoTaskMemAlloc for the caller, as the runtime does for every
// LPWSTR out parameter.
HRESULT hand_out(std::wstring_view text, LPWSTR* out);

}  // namespace fake_webview2
