// The own pages' buttons are links to fixed addresses that the adapters catch; only those exact
// addresses are actions, and only on a page of our own.
#include "core/own_pages/page_actions.hpp"

#include <gtest/gtest.h>

#include "url/url.hpp"

namespace shell {
namespace {

TEST(PageActions, OnlyTheFixedAddressesAreActions) {
  const struct {
    std::string_view url;
    std::optional<PageAction> action;
  } cases[] = {
      {"qiro-ops-action:try-again", PageAction::try_again},
      {"qiro-ops-action:reload", PageAction::reload},
      {"QIRO-OPS-ACTION:reload", PageAction::reload},
      {"qiro-ops-action:try-again?", PageAction::try_again},
      {"qiro-ops-action:reload#top", PageAction::reload},
      {"qiro-ops-action:Reload", std::nullopt},
      {"qiro-ops-action:reload/", std::nullopt},
      {"qiro-ops-action:", std::nullopt},
      {"qiro-ops-action://reload", std::nullopt},
      {"qiro-ops-action:/reload", std::nullopt},
      {"qiro-ops-actions:reload", std::nullopt},
      // The earlier https addresses are no actions any more.
      {"https://qiro-ops.invalid/try-again", std::nullopt},
      {"https://qiro-ops.invalid/reload", std::nullopt},
      {"https://ops.example.org/reload", std::nullopt},
      {"reload", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(page_action_of(c.url), c.action) << c.url;

  for (PageAction action : {PageAction::try_again, PageAction::reload}) {
    EXPECT_EQ(page_action_of(page_action_url(action)), action);
    // A button's address names no host, so no engine looks a name up for it.
    const auto parsed = url::parse(page_action_url(action));
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->host) << page_action_url(action);
  }
}

TEST(PageActions, ActionsRunOnlyFromOurOwnPagesAndTheActionHostNeverLoads) {
  using Kind = PageActionVerdict::Kind;
  const struct {
    std::string_view url;
    bool showing_own_page;
    PageActionVerdict verdict;
  } cases[] = {
      {"qiro-ops-action:try-again", true, {Kind::perform, PageAction::try_again}},
      {"qiro-ops-action:reload", true, {Kind::perform, PageAction::reload}},
      // The installation's page, or anyone's, linking to an action gets nothing done.
      {"qiro-ops-action:reload", false, {Kind::cancel, std::nullopt}},
      // Other addresses of the scheme, or on the earlier action host, are never loaded either.
      {"qiro-ops-action:elsewhere", true, {Kind::cancel, std::nullopt}},
      {"qiro-ops-action://host/reload", false, {Kind::cancel, std::nullopt}},
      {"https://qiro-ops.invalid/try-again", true, {Kind::cancel, std::nullopt}},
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
