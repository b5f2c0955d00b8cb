// What an engine that reports only a redirect flag and the user's gesture (WebView2) gets from
// the policy, through the causes read from those reports.
#include "core/navigation/from_webview2.hpp"

#include <gtest/gtest.h>

#include <string>

namespace shell {
namespace {

constexpr std::string_view kLocal = "http://qiro.localhost";
constexpr std::string_view kInstallation = "https://ops.example.org/";

using Verdict = NavigationVerdict;

TEST(ReportedCause, TopLevelNavigationsAsWebView2ReportsThem) {
  struct Report {
    const char* what;
    std::string current;
    std::string url;
    bool redirected;
    bool user_initiated;
    Verdict verdict;
  };
  const Report cases[] = {
      {"a link of the site", "https://ops.example.org/", "https://ops.example.org/tickets", false,
       true, Verdict::stay},
      {"a link to another site", "https://ops.example.org/", "https://docs.vendor.example/", false,
       true, Verdict::open_in_browser},
      {"the server sends the window to sign in", "https://ops.example.org/",
       "https://login.idp.example/authorize", true, false, Verdict::stay},
      {"a script sends the window to sign in", "https://ops.example.org/",
       "https://login.idp.example/authorize", false, false, Verdict::stay},
      {"the user submits the sign-in form", "https://login.idp.example/authorize",
       "https://login.idp.example/login", false, true, Verdict::stay},
      {"the sign-in page posts back by script", "https://login.idp.example/login",
       "https://ops.example.org/callback", false, false, Verdict::stay},
      {"a mail link", "https://ops.example.org/", "mailto:ops@example.org", false, true,
       Verdict::hand_to_system},
      {"a server sends the window to a mail program", "https://ops.example.org/",
       "mailto:ops@example.org", true, false, Verdict::refuse},
      {"a file dropped on the window", "https://ops.example.org/",
       "file:///C:/Users/me/Desktop/report.pdf", false, true, Verdict::refuse},
      {"a dropped file the engine starts by itself", "https://ops.example.org/",
       "file:///C:/Users/me/Desktop/report.pdf", false, false, Verdict::refuse},
  };
  const url::Url home = *url::parse(kInstallation);
  for (const Report& c : cases) {
    NavigationRequest request{c.url, reported_navigation_cause(c.redirected, c.user_initiated),
                              NavigationTarget::top_frame, false};
    request.current_url = c.current;
    EXPECT_EQ(to_string(decide_navigation(home, kLocal, request)), to_string(c.verdict)) << c.what;
  }
}

TEST(ReportedCause, NewWindowsAsWebView2ReportsThem) {
  struct Report {
    const char* what;
    std::string url;
    bool user_initiated;
    bool popup_features;
    Verdict verdict;
  };
  const Report cases[] = {
      // A sign-in pop-up is window.open with a size, mostly from the user's click on a button.
      {"a sign-in pop-up from a click", "https://login.idp.example/popup", true, true,
       Verdict::open_popup},
      {"a sign-in pop-up from a script alone", "https://login.idp.example/popup", false, true,
       Verdict::open_popup},
      {"a link to another site with target=_blank", "https://docs.vendor.example/", true, false,
       Verdict::open_in_browser},
      {"a plain window.open to another site", "https://docs.vendor.example/", false, false,
       Verdict::open_in_browser},
      {"a link of the site in a new window", "https://ops.example.org/report", true, false,
       Verdict::open_popup},
      {"an empty pop-up a script fills", "about:blank", true, true, Verdict::open_popup},
      {"an empty window from a link", "about:blank", true, false, Verdict::refuse},
      {"a mail link in a new window", "mailto:ops@example.org", true, false,
       Verdict::hand_to_system},
      {"a file in a new window", "file:///C:/Windows/win.ini", true, false, Verdict::refuse},
  };
  const url::Url home = *url::parse(kInstallation);
  for (const Report& c : cases) {
    const NavigationRequest request{c.url,
                                    reported_new_window_cause(c.user_initiated, c.popup_features),
                                    NavigationTarget::new_window, c.popup_features};
    EXPECT_EQ(to_string(decide_navigation(home, kLocal, request)), to_string(c.verdict)) << c.what;
  }
}

}  // namespace
}  // namespace shell
