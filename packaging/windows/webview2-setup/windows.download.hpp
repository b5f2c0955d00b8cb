// Downloading the bootstrapper over HTTP(S) with WinHTTP, into a file we hold open.
#pragma once

#include <windows.h>

#include <expected>
#include <string>
#include <string_view>

namespace qiro::webview2_setup {

// GETs `address` and writes the body of its 200 answer to `file`. Redirects are followed here,
// not by WinHTTP, so that every address is checked by download_target() before it is
// connected to. The error says in plain words what failed.
std::expected<void, std::string> download(std::string_view address, HANDLE file);

}  // namespace qiro::webview2_setup
