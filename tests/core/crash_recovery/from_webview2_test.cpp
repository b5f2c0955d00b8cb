// Which of WebView2's process failures take the page away.
#include "core/crash_recovery/from_webview2.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(ProcessFailureKinds, OnlyTheBrowserAndThePagesRendererTakeThePage) {
  const struct {
    int kind;
    ProcessEnd end;
  } cases[] = {
      {0, ProcessEnd::engine},
      {1, ProcessEnd::content_process},
      // Still running: the page may answer again.
      {2, ProcessEnd::unresponsive},
      // Frames only, and helpers the runtime restarts itself.
      {3, ProcessEnd::none},
      {4, ProcessEnd::none},
      {5, ProcessEnd::none},
      {6, ProcessEnd::none},
      {7, ProcessEnd::none},
      {8, ProcessEnd::none},
      {9, ProcessEnd::none},
      {10, ProcessEnd::none},
      {-1, ProcessEnd::none},
  };
  for (const auto& c : cases)
    EXPECT_EQ(process_end_of_webview2_kind(c.kind), c.end) << c.kind;
}

}  // namespace
}  // namespace shell
