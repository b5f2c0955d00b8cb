// What the user is told when no WebView2 runtime can be used.
#pragma once

#include <string>
#include <string_view>

#include "core/error.hpp"

namespace shell {

// Microsoft's public download page for the runtime.
inline constexpr std::string_view kRuntimeDownloadUrl =
    "https://developer.microsoft.com/en-us/microsoft-edge/webview2/";

inline constexpr std::string_view kRuntimeDialogTitle = "Error";

// The task dialog's content, with the download page as an active link.
std::string runtime_missing_message();

// The error with which building a web view fails once the dialog is closed.
Error runtime_missing_error();

}  // namespace shell
