#include "core/engine/environment_retry.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(TryEnvironmentAgain, OnceAfterAFailureThatAnotherTryMayMend) {
  using enum EnvironmentFailure;
  struct Case {
    const char* name;
    int attempts_made;
    EnvironmentFailure failure;
    bool again;
  };
  const Case cases[] = {
      {"the first try failed", 1, other, true},
      {"the second try failed too", 2, other, false},
      {"options that conflict with a running browser process", 1, options_conflict, false},
      {"no answer: the first creation may still answer", 1, no_answer, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(try_environment_again(c.attempts_made, c.failure), c.again) << c.name;
  }
}

}  // namespace
}  // namespace shell
