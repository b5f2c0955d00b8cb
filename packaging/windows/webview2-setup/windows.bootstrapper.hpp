// Running the checked bootstrapper with its silent switches and waiting for its end.
#pragma once

#include <expected>
#include <string>

namespace qiro::webview2_setup {

// A bootstrapper that has not ended by then is left running and counts as failed.
inline constexpr unsigned long kBootstrapperTimeoutMs = 15ul * 60 * 1000;

// Starts exactly the file at `path` (no search, no shell), in its own folder, with
// kBootstrapperArguments, and returns its exit code.
std::expected<unsigned long, std::string> run_bootstrapper(const std::wstring& path,
                                                           const std::wstring& folder);

}  // namespace qiro::webview2_setup
