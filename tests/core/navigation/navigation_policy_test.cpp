// Where navigations go: the installation's site and its sign-in flows stay in the client, links
// to other sites go to the browser, a few schemes to the system, the rest nowhere.
#include "core/navigation/navigation_policy.hpp"

#include <gtest/gtest.h>

#include <string>

namespace shell {
namespace {

constexpr std::string_view kLocal = "http://qiro.localhost";

url::Url parsed(std::string_view text) {
  auto url = url::parse(text);
  EXPECT_TRUE(url) << text;
  return url ? *url : url::Url{};
}

using Cause = NavigationCause;
using Target = NavigationTarget;
using Verdict = NavigationVerdict;

struct Case {
  std::string url;
  Cause cause;
  Target target;
  bool popup_features;
  Verdict verdict;
};

template <std::size_t N>
void check_all(std::string_view installation, const Case (&cases)[N]) {
  const url::Url home = parsed(installation);
  for (const Case& c : cases) {
    const NavigationRequest request{c.url, c.cause, c.target, c.popup_features};
    EXPECT_EQ(to_string(decide_navigation(home, kLocal, request)), to_string(c.verdict))
        << c.url << " cause " << static_cast<int>(c.cause) << " target "
        << static_cast<int>(c.target) << " features " << c.popup_features;
  }
}

TEST(NavigationPolicy, TheInstallationsOwnSiteStaysInTheClient) {
  const Case cases[] = {
      {"https://ops.example.org/tickets", Cause::link_click, Target::top_frame, false,
       Verdict::stay},
      {"https://ops.example.org:8443/x", Cause::link_click, Target::top_frame, false,
       Verdict::stay},
      {"http://ops.example.org/", Cause::script, Target::top_frame, false, Verdict::stay},
      {"https://files.ops.example.org/a", Cause::link_click, Target::top_frame, false,
       Verdict::stay},
      {"https://OPS.Example.ORG/upper", Cause::link_click, Target::top_frame, false, Verdict::stay},
      // A link of the site in a new window, or a script's window, is a window of the client.
      {"https://ops.example.org/report", Cause::link_click, Target::new_window, false,
       Verdict::open_popup},
      {"https://ops.example.org/report", Cause::script, Target::new_window, false,
       Verdict::open_popup},
      {"http://qiro.localhost/", Cause::link_click, Target::top_frame, false, Verdict::stay},
      {"http://qiro.localhost/x", Cause::script, Target::new_window, false, Verdict::open_popup},
      {"about:blank", Cause::other, Target::top_frame, false, Verdict::stay},
      {"about:blank", Cause::script, Target::new_window, true, Verdict::open_popup},
      {"about:blank", Cause::link_click, Target::new_window, false, Verdict::refuse},
  };
  check_all("https://ops.example.org/", cases);
}

TEST(NavigationPolicy, SignInFlowsStayAndLinksToOtherSitesGoToTheBrowser) {
  const Case cases[] = {
      // The identity provider's redirects, posts and scripts move the window and come back.
      {"https://login.idp.example/authorize?client=ops", Cause::server_redirect, Target::top_frame,
       false, Verdict::stay},
      {"https://login.idp.example/authorize", Cause::script, Target::top_frame, false,
       Verdict::stay},
      {"https://login.idp.example/login", Cause::form_submission, Target::top_frame, false,
       Verdict::stay},
      {"https://ops.example.org/callback?code=1", Cause::server_redirect, Target::top_frame, false,
       Verdict::stay},
      // A sign-in pop-up: opened by script with a size, it keeps its opener in the client.
      {"https://login.idp.example/popup", Cause::script, Target::new_window, true,
       Verdict::open_popup},
      // A link the user follows to another site, in the window or a new one, and a script's
      // plain new window to another site: the browser.
      {"https://docs.vendor.example/help", Cause::link_click, Target::top_frame, false,
       Verdict::open_in_browser},
      {"https://docs.vendor.example/help", Cause::link_click, Target::new_window, false,
       Verdict::open_in_browser},
      {"https://docs.vendor.example/help", Cause::script, Target::new_window, false,
       Verdict::open_in_browser},
      {"https://docs.vendor.example/", Cause::other, Target::top_frame, false, Verdict::stay},
  };
  check_all("https://ops.example.org/", cases);
}

TEST(NavigationPolicy, LookAlikesUserInformationAndInternationalHostsAreOtherSites) {
  const Case cases[] = {
      {"https://ops.example.org.evil.example/", Cause::link_click, Target::top_frame, false,
       Verdict::open_in_browser},
      {"https://evilops.example.org/", Cause::link_click, Target::top_frame, false,
       Verdict::open_in_browser},
      {"https://example.org/", Cause::link_click, Target::top_frame, false,
       Verdict::open_in_browser},
      {"https://ops.example.org@evil.example/", Cause::link_click, Target::top_frame, false,
       Verdict::open_in_browser},
      // The installation's own host with user information: not its site either.
      {"https://someone@ops.example.org/", Cause::link_click, Target::top_frame, false,
       Verdict::open_in_browser},
      // A Cyrillic "а" in place of the Latin one is another host once in ASCII form.
      {"https://ops.ex\xD0\xB0mple.org/", Cause::link_click, Target::top_frame, false,
       Verdict::open_in_browser},
      {"https://ops.example.org./", Cause::link_click, Target::top_frame, false,
       Verdict::open_in_browser},
  };
  check_all("https://ops.example.org/", cases);

  // An international installation host is compared in its ASCII form.
  const Case idn[] = {
      {"https://b\xC3\xBC"
       "cher.example/x",
       Cause::link_click, Target::top_frame, false, Verdict::stay},
      {"https://xn--bcher-kva.example/x", Cause::link_click, Target::top_frame, false,
       Verdict::stay},
      {"https://bucher.example/x", Cause::link_click, Target::top_frame, false,
       Verdict::open_in_browser},
  };
  check_all(
      "https://b\xC3\xBC"
      "cher.example/",
      idn);

  // An address installation is its own site only at that address and port.
  const Case address[] = {
      {"http://127.0.0.1:8080/x", Cause::link_click, Target::top_frame, false, Verdict::stay},
      {"http://127.0.0.1:8081/x", Cause::link_click, Target::top_frame, false,
       Verdict::open_in_browser},
      {"http://[::1]:8080/x", Cause::link_click, Target::top_frame, false,
       Verdict::open_in_browser},
  };
  check_all("http://127.0.0.1:8080/", address);
}

TEST(NavigationPolicy, OnlyAllowedSchemesReachTheSystemAndTheRestIsRefused) {
  const Case cases[] = {
      {"mailto:ops@example.org", Cause::link_click, Target::top_frame, false,
       Verdict::hand_to_system},
      {"tel:+4930123456", Cause::link_click, Target::new_window, false, Verdict::hand_to_system},
      {"sms:+4930123456", Cause::form_submission, Target::top_frame, false,
       Verdict::hand_to_system},
      // A script without the user's gesture starts no program of the user's.
      {"sms:+4930123456", Cause::script, Target::top_frame, false, Verdict::refuse},
      {"mailto:ops@example.org", Cause::script, Target::new_window, true, Verdict::refuse},
      {"MAILTO:ops@example.org", Cause::link_click, Target::top_frame, false,
       Verdict::hand_to_system},
      {"mailto:ops@example.org", Cause::server_redirect, Target::top_frame, false, Verdict::refuse},
      {"file:///etc/passwd", Cause::link_click, Target::top_frame, false, Verdict::refuse},
      {"file:///C:/Windows/", Cause::script, Target::new_window, false, Verdict::refuse},
      {"javascript:alert(1)", Cause::link_click, Target::top_frame, false, Verdict::refuse},
      {"data:text/html,<b>x</b>", Cause::script, Target::top_frame, false, Verdict::refuse},
      {"data:text/html,<b>x</b>", Cause::script, Target::new_window, true, Verdict::refuse},
      {"blob:https://ops.example.org/1-2", Cause::script, Target::top_frame, false,
       Verdict::refuse},
      {"ms-settings:privacy", Cause::link_click, Target::top_frame, false, Verdict::refuse},
      {"vscode://file/x", Cause::link_click, Target::top_frame, false, Verdict::refuse},
      {"ftp://files.example.org/", Cause::link_click, Target::top_frame, false, Verdict::refuse},
      {"qiro://localhost/", Cause::link_click, Target::top_frame, false, Verdict::refuse},
      {"not a url", Cause::link_click, Target::top_frame, false, Verdict::refuse},
      {"", Cause::script, Target::new_window, true, Verdict::refuse},
  };
  check_all("https://ops.example.org/", cases);
}

TEST(NavigationPolicy, TheOwnPagesButtonHostIsRefusedWhoeverAsks) {
  const Case cases[] = {
      {"https://qiro-ops.invalid/try-again", Cause::link_click, Target::top_frame, false,
       Verdict::refuse},
      {"https://QIRO-OPS.invalid/reload", Cause::link_click, Target::new_window, false,
       Verdict::refuse},
      {"http://qiro-ops.invalid/", Cause::script, Target::new_window, true, Verdict::refuse},
      {"https://qiro-ops.invalid/anything?x", Cause::server_redirect, Target::any_frame, false,
       Verdict::refuse},
      // Another host of the reserved domain is just another site.
      {"https://other.invalid/", Cause::link_click, Target::top_frame, false,
       Verdict::open_in_browser},
  };
  check_all("https://ops.example.org/", cases);
}

TEST(NavigationPolicy, AFrameOrTheWindowIsJudgedAsTheWindowSaveForAFramesOwnDocuments) {
  const Case cases[] = {
      // What only a frame shows of its own content loads; the window's own document is judged
      // again as the top frame once the engine tells which frame it was.
      {"about:srcdoc", Cause::script, Target::any_frame, false, Verdict::stay},
      {"data:text/html,<b>x</b>", Cause::script, Target::any_frame, false, Verdict::stay},
      {"blob:https://ops.example.org/1-2", Cause::script, Target::any_frame, false, Verdict::stay},
      {"about:srcdoc", Cause::script, Target::top_frame, false, Verdict::refuse},
      // Everything else as in the window.
      {"https://ops.example.org/x", Cause::link_click, Target::any_frame, false, Verdict::stay},
      {"http://qiro.localhost/x", Cause::script, Target::any_frame, false, Verdict::stay},
      {"about:blank", Cause::script, Target::any_frame, false, Verdict::stay},
      {"https://maps.vendor.example/embed", Cause::script, Target::any_frame, false, Verdict::stay},
      {"https://docs.vendor.example/help", Cause::link_click, Target::any_frame, false,
       Verdict::open_in_browser},
      {"mailto:ops@example.org", Cause::link_click, Target::any_frame, false,
       Verdict::hand_to_system},
      {"file:///etc/passwd", Cause::script, Target::any_frame, false, Verdict::refuse},
      {"vscode://file/x", Cause::link_click, Target::any_frame, false, Verdict::refuse},
  };
  check_all("https://ops.example.org/", cases);
}

TEST(NavigationPolicy, StepsOnTheSignInPageTheWindowShowsStay) {
  struct WithCurrent {
    std::string current;
    std::string url;
    Target target;
    Verdict verdict;
  };
  const WithCurrent cases[] = {
      // The identity provider's page, reached by a redirect: its form and its links stay, and
      // its way back to the installation too.
      {"https://login.idp.example/authorize", "https://login.idp.example/login", Target::top_frame,
       Verdict::stay},
      {"https://login.idp.example/authorize", "https://mfa.login.idp.example/otp",
       Target::top_frame, Verdict::stay},
      {"https://login.idp.example/login", "https://ops.example.org/callback", Target::top_frame,
       Verdict::stay},
      // Anything beyond that site is another site as before; so is a new window.
      {"https://login.idp.example/login", "https://idp.example/help", Target::top_frame,
       Verdict::open_in_browser},
      {"https://login.idp.example/login", "https://login.idp.example.evil.example/",
       Target::top_frame, Verdict::open_in_browser},
      {"https://login.idp.example/login", "https://someone@login.idp.example/", Target::top_frame,
       Verdict::open_in_browser},
      {"https://login.idp.example/login", "https://login.idp.example/terms", Target::new_window,
       Verdict::open_in_browser},
      // From the installation's own pages and the local start page a link to another site goes to
      // the browser; a document that is no web page gives nothing to stay on.
      {"https://ops.example.org/", "https://login.idp.example/", Target::top_frame,
       Verdict::open_in_browser},
      {"http://qiro.localhost/", "http://other.qiro.localhost/", Target::top_frame,
       Verdict::open_in_browser},
      {"about:blank", "https://login.idp.example/", Target::top_frame, Verdict::open_in_browser},
      {"not a url", "https://login.idp.example/", Target::top_frame, Verdict::open_in_browser},
      // A sign-in request from the installation's page stays when its answer comes back; a
      // look-alike whose answer goes elsewhere is a link like any other.
      {"https://ops.example.org/",
       "https://login.idp.example/authorize?response_type=code&client_id=ops&"
       "redirect_uri=https%3A%2F%2Fops.example.org%2Fcallback",
       Target::top_frame, Verdict::stay},
      {"https://ops.example.org/",
       "https://login.idp.example/authorize?response_type=code&client_id=ops&"
       "redirect_uri=https%3A%2F%2Fevil.example%2Fcallback",
       Target::top_frame, Verdict::open_in_browser},
      {"https://ops.example.org/", "https://sso.idp.example/saml?SAMLRequest=fZJBT4NAEIX%2F",
       Target::top_frame, Verdict::stay},
      {"https://elsewhere.example/", "https://sso.idp.example/saml?SAMLRequest=fZJBT4NAEIX%2F",
       Target::top_frame, Verdict::open_in_browser},
      // What the policy refuses stays refused whatever the window shows.
      {"https://login.idp.example/", "javascript:alert(1)", Target::top_frame, Verdict::refuse},
      {"file:///C:/Users/", "file:///C:/Users/me/secret.txt", Target::top_frame, Verdict::refuse},
  };
  const url::Url home = parsed("https://ops.example.org/");
  for (const WithCurrent& c : cases) {
    NavigationRequest request{c.url, Cause::link_click, c.target, false};
    request.current_url = c.current;
    EXPECT_EQ(to_string(decide_navigation(home, kLocal, request)), to_string(c.verdict))
        << c.current << " -> " << c.url;
  }
}

}  // namespace
}  // namespace shell
