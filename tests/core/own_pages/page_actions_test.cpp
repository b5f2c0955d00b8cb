// The own pages' buttons are links to fixed addresses that the adapters catch; only those exact
// addresses are actions, and only on a page of our own.
#include "core/own_pages/page_actions.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(PageActions, OnlyTheFixedAddressesAreActions) {
  const struct {
    std::string_view url;
    std::optional<PageAction> action;
  } cases[] = {
      {"https://qiro-ops.invalid/try-again", PageAction::try_again},
      {"https://qiro-ops.invalid/reload", PageAction::reload},
      {"HTTPS://QIRO-OPS.INVALID/reload", PageAction::reload},
      {"https://qiro-ops.invalid/try-again?", PageAction::try_again},
      {"https://qiro-ops.invalid/reload#top", PageAction::reload},
      {"https://qiro-ops.invalid:443/reload", PageAction::reload},  // the default port is none
      {"https://qiro-ops.invalid/Reload", std::nullopt},
      {"https://qiro-ops.invalid/reload/", std::nullopt},
      {"https://qiro-ops.invalid/", std::nullopt},
      {"http://qiro-ops.invalid/reload", std::nullopt},
      {"https://qiro-ops.invalid:8443/reload", std::nullopt},
      {"https://user@qiro-ops.invalid/reload", std::nullopt},
      {"https://qiro-ops.invalid.example.org/reload", std::nullopt},
      {"https://ops.example.org/reload", std::nullopt},
      {"qiro-ops.invalid/reload", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(page_action_of(c.url), c.action) << c.url;

  for (PageAction action : {PageAction::try_again, PageAction::reload})
    EXPECT_EQ(page_action_of(page_action_url(action)), action);
}

TEST(PageActions, ActionsRunOnlyFromOurOwnPagesAndTheActionHostNeverLoads) {
  using Kind = PageActionVerdict::Kind;
  const struct {
    std::string_view url;
    bool showing_own_page;
    PageActionVerdict verdict;
  } cases[] = {
      {"https://qiro-ops.invalid/try-again", true, {Kind::perform, PageAction::try_again}},
      {"https://qiro-ops.invalid/reload", true, {Kind::perform, PageAction::reload}},
      // The installation's page, or anyone's, linking to an action gets nothing done.
      {"https://qiro-ops.invalid/reload", false, {Kind::cancel, std::nullopt}},
      // Other addresses on the action host are never loaded either.
      {"https://qiro-ops.invalid/elsewhere", true, {Kind::cancel, std::nullopt}},
      {"http://qiro-ops.invalid/reload", false, {Kind::cancel, std::nullopt}},
      // Everything else is for the navigation policy.
      {"https://ops.example.org/", true, {Kind::not_an_action, std::nullopt}},
      {"https://ops.example.org/", false, {Kind::not_an_action, std::nullopt}},
      {"not a url", true, {Kind::not_an_action, std::nullopt}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decide_page_action(c.url, c.showing_own_page), c.verdict)
        << c.url << " own page " << c.showing_own_page;
  }
}

}  // namespace
}  // namespace shell
