// The web view's hooks as shell/api builds them: each is there for the backends, and each
// judges for the window it was built for (its installation address, its title) and the
// backend's local origin.
#include "api/hook_wiring.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

WindowSpec window(std::string_view address, std::string title) {
  WindowSpec spec;
  spec.label = "main";
  spec.external_url = *url::parse(address);
  spec.title = std::move(title);
  return spec;
}

TEST(WebViewHooks, EveryHookIsThere) {
  const AppContext context;
  const auto hooks =
      make_webview_hooks(context, window("https://ops.example.org/", "QIRO ops"), "test://local");
  EXPECT_TRUE(hooks.page_requests.local_request);
  EXPECT_TRUE(hooks.page_requests.page_request);
  EXPECT_TRUE(hooks.navigation.decide);
  EXPECT_TRUE(hooks.navigation.handoff_address);
  EXPECT_TRUE(hooks.navigation.new_window);
  EXPECT_TRUE(hooks.context_menu);
  EXPECT_TRUE(hooks.downloads.download_offer);
  EXPECT_TRUE(hooks.downloads.download_ended);
}

TEST(WebViewHooks, NavigationsAreJudgedForTheWindowsInstallationAndTheBackendsLocalOrigin) {
  const AppContext context;
  using enum NavigationVerdict;
  struct Case {
    std::string_view installation;
    std::string_view local_origin;
    std::string_view url;
    NavigationVerdict verdict;
  };
  const Case cases[] = {
      {"https://ops.example.org/start", "test://local", "https://ops.example.org/x", stay},
      {"https://ops.example.org/start", "test://local", "https://idp.example/login",
       open_in_browser},
      {"https://idp.example/", "test://local", "https://idp.example/login", stay},
      {"https://ops.example.org/start", "test://local", "test://local/index.html", stay},
      {"https://ops.example.org/start", "other://local", "test://local/index.html", refuse},
  };
  for (const Case& c : cases) {
    const auto hooks =
        make_webview_hooks(context, window(c.installation, "QIRO ops"), c.local_origin);
    const NavigationRequest request{c.url, NavigationCause::link_click, NavigationTarget::top_frame,
                                    false};
    EXPECT_EQ(to_string(hooks.navigation.decide(request)), to_string(c.verdict))
        << c.installation << " " << c.local_origin << " " << c.url;
  }
}

TEST(WebViewHooks, APopupCarriesItsWindowsTitleAndThePagesFeatures) {
  const AppContext context;
  const auto hooks =
      make_webview_hooks(context, window("https://ops.example.org/", "QIRO ops"), "test://local");
  WindowFeatures features;
  const PopupWindow plain = hooks.navigation.new_window(features);
  EXPECT_EQ(plain.title, "QIRO ops");
  EXPECT_FALSE(plain.popup_features);
  features.size = LogicalSize{483, 600};
  const PopupWindow sized = hooks.navigation.new_window(features);
  EXPECT_TRUE(sized.popup_features);
  EXPECT_EQ(sized.inner_size, (LogicalSize{483, 600}));
}

}  // namespace
}  // namespace shell
