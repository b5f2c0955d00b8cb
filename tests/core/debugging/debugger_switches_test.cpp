// Taking the debugger's switches out of the toolkit's debug flags and keeping the rest.
#include "core/debugging/debugger_switches.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(DebuggerSwitches, TheInteractiveDebuggerGoesAndOtherFlagsStay) {
  struct Case {
    std::string_view flags;
    std::optional<std::string> kept;
  };
  const Case cases[] = {
      {"interactive", std::nullopt},
      {"INTERACTIVE", std::nullopt},
      {"all", std::nullopt},
      {"", std::nullopt},
      {" , ", std::nullopt},
      {"interactive,keybindings", "keybindings"},
      {"actions:interactive;size-request", "actions,size-request"},
      {"  text  interactive\ttree ", "text,tree"},
      {"interactive2,xinteractive", "interactive2,xinteractive"},
      {"geometry", "geometry"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(debug_flags_without_debugger(c.flags), c.kept) << c.flags;
}

}  // namespace
}  // namespace shell
