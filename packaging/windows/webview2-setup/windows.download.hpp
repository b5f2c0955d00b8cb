// Downloading the bootstrapper over HTTP(S) with WinHTTP, into a file we hold open.
#pragma once

#include <windows.h>

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace qiro::webview2_setup {

// Microsoft's bootstrapper is about 2 MB; anything far larger is not it.
inline constexpr std::uint64_t kMaxDownloadBytes = 64ull << 20;

// GETs `address` and writes the body of its 200 answer to `file`. Redirects are followed here,
// not by WinHTTP, so that every address is checked by download_target() before it is
// connected to. The error says in plain words what failed.
std::expected<void, std::string> download(std::string_view address, HANDLE file);

}  // namespace qiro::webview2_setup
