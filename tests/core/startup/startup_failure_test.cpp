#include "core/startup/startup_failure.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(StartupFailure, Texts) {
  EXPECT_EQ(
      setup_failure_text({ErrorKind::invalid_input, "relative URL without a base"}),
      "Failed to setup app: error encountered during setup hook: relative URL without a base");
  EXPECT_EQ(setup_failure_text({ErrorKind::window, ""}),
            "Failed to setup app: error encountered during setup hook: ");
  EXPECT_EQ(run_failure_text("QIRO ops desktop client", {ErrorKind::window, "no display"}),
            "QIRO ops desktop client failed: no display");
  EXPECT_EQ(thread_failure_text(8 * 1024 * 1024, "Resource temporarily unavailable"),
            "unable to create thread with 8MiB stack: Resource temporarily unavailable");
  EXPECT_EQ(thread_failure_text(1000, "x"), "unable to create thread with 1000 bytes stack: x");
  EXPECT_EQ(context_failure_text("invalid package version"),
            "invalid package version\ncreating the generated application context failed");
  EXPECT_EQ(configured_window_failure_text({ErrorKind::window, "boom"}),
            "Failed to setup app: boom");
  EXPECT_EQ(fatal_exit_code, 101);
}

}  // namespace
}  // namespace shell
