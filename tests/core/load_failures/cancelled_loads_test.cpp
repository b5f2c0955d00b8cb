// Which cancelled top-level loads are failures to show: the ones nobody asked for that would
// otherwise leave the window empty (or the failure page without its next try).
#include "core/load_failures/cancelled_loads.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Kind = LoadFailureKind;

TEST(CancelledLoads, AFailureOnlyWhenNothingReplacedItAndNoPageStays) {
  const struct {
    const char* what;
    CancelledLoad load;
    Kind kind;
  } cases[] = {
      // The window's first page, or a try from the failure page, broken off with nothing after it.
      {"nothing on screen, nothing after it", {true, false, false, false}, Kind::other},
      // Somebody else's doing.
      {"a policy or a download took it over", {false, false, false, false}, Kind::cancelled},
      {"an own page replaced it", {true, false, true, false}, Kind::cancelled},
      {"the view was asked for another load", {true, false, false, true}, Kind::cancelled},
      // A page of the installation stays on screen: the user clicks again if it matters.
      {"a page stays on screen", {true, true, false, false}, Kind::cancelled},
      {"a page stays, and another load", {true, true, false, true}, Kind::cancelled},
      {"every reason at once", {false, true, true, true}, Kind::cancelled},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kind_of_cancelled_load(c.load), c.kind) << c.what;
}

}  // namespace
}  // namespace shell
