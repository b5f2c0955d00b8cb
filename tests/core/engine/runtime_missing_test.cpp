#include "core/engine/runtime_missing.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(RuntimeMissing, MessageLinesAndFailure) {
  EXPECT_EQ(runtime_missing_message(),
            "Could not find the WebView2 Runtime.\n\nMake sure it is installed or download it "
            "from <A HREF=\"https://developer.microsoft.com/en-us/microsoft-edge/webview2/\">"
            "https://developer.microsoft.com/en-us/microsoft-edge/webview2/</A>\n\nYou may have "
            "it installed on another user account, but it is not available for this one.\n");
  EXPECT_EQ(kRuntimeDialogTitle, "Error");
  EXPECT_EQ(
      runtime_missing_error(),
      (Error{ErrorKind::runtime,
             "runtime error: Could not find the webview runtime, make sure it is installed"}));
}

}  // namespace
}  // namespace shell
