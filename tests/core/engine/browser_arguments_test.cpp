#include "core/engine/browser_arguments.hpp"

#include <gtest/gtest.h>

namespace {

TEST(BrowserArguments, ComposedExactly) {
  struct Case {
    const char* name;
    shell::BrowserArgumentOptions options;
    std::string expected;
  };
  const Case cases[] = {
      {"defaults: features off, autoplay allowed",
       {},
       "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
       "--autoplay-policy=no-user-gesture-required"},
      {"autoplay not allowed",
       {.own_arguments = std::nullopt, .autoplay_allowed = false},
       "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection"},
      {"own list replaces everything",
       {.own_arguments = "--lang=fr --foo", .autoplay_allowed = true},
       "--lang=fr --foo"},
      {"own list even without autoplay",
       {.own_arguments = "--x", .autoplay_allowed = false},
       "--x"},
      {"an empty own list is still a list of its own",
       {.own_arguments = "", .autoplay_allowed = true},
       ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::compose_browser_arguments(c.options), c.expected) << c.name;
  }
}

TEST(BrowserArguments, TheLoaderSettingIsAppended) {
  constexpr std::string_view composed =
      "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
      "--autoplay-policy=no-user-gesture-required";
  struct Case {
    const char* name;
    std::string_view composed;
    std::optional<std::string> setting;
    std::string expected;
  };
  const Case cases[] = {
      {"no setting", composed, std::nullopt, std::string(composed)},
      {"an empty setting counts as none", composed, "", std::string(composed)},
      {"after ours, a space between", composed, "--remote-debugging-port=9222",
       std::string(composed) + " --remote-debugging-port=9222"},
      {"a switch of ours given again stays in both places", composed,
       "--autoplay-policy=user-gesture-required --lang=de",
       std::string(composed) + " --autoplay-policy=user-gesture-required --lang=de"},
      {"nothing of ours", "", "--lang=de", "--lang=de"},
      {"neither", "", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::append_loader_arguments(c.composed, c.setting), c.expected) << c.name;
  }
}

}  // namespace
