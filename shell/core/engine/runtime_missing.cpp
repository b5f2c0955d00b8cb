#include "core/engine/runtime_missing.hpp"

namespace shell {

std::string runtime_missing_message() {
  const std::string url(kRuntimeDownloadUrl);
  return "Could not find the WebView2 Runtime.\n"
         "\n"
         "Make sure it is installed or download it from <A HREF=\"" +
         url + "\">" + url +
         "</A>\n"
         "\n"
         "You may have it installed on another user account, but it is not available for this "
         "one.\n";
}

Error runtime_missing_error() {
  return Error{ErrorKind::runtime,
               "runtime error: Could not find the webview runtime, make sure it is installed"};
}

}  // namespace shell
