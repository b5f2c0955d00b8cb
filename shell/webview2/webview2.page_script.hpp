// The script every document of the web view gets before its own scripts run: the one function a
// page may call, qiroOpsRequest(message), speaking the web-message envelopes of
// core/page_requests/web_message.hpp over window.chrome.webview.
#pragma once

#include <string>

namespace shell::webview2 {

std::string request_function_script();

}  // namespace shell::webview2
