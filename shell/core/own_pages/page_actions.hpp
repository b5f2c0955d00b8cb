// How the buttons of the client's own pages reach the adapter. The pages run no script and
// can call nothing of the host; each button is a plain link to a fixed address on a host that
// can never exist ("https://qiro-ops.invalid/...", the .invalid top-level domain is reserved
// and never resolves). A click starts an ordinary top-level navigation, which both engines
// report to the adapter before anything is loaded (WebKitGTK's decide-policy, WebView2's
// NavigationStarting).
//
// The contract for adapters:
// - Every top-frame navigation goes through decide_page_action first, before the navigation
//   policy. An action is cancelled as a navigation (nothing is loaded) and, when the verdict
//   is perform, carried out: try_again loads the failed address again (a try of the retry
//   schedule), reload loads the address that was shown when the content process ended (a
//   user's reload for the crash policy).
// - `showing_own_page` is true only while the web view shows a page the adapter itself loaded
//   from own_pages. Another page that links to these addresses gets its navigation cancelled
//   and nothing else.
// - The pages are loaded with the engine's own call for loading a string of HTML (WebKitGTK:
//   webkit_web_view_load_alternate_html with the failed address as the content URI, so the
//   back and forward list keeps the address; WebView2: NavigateToString). The pages need no
//   base URI: they load nothing, every link in them is absolute, and their content security
//   policy allows inline styles and nothing else.
// An adapter that misses an action leaves the link to fail as an unresolvable name: it never
// reaches a server.
#pragma once

#include <optional>
#include <string_view>

namespace shell {

enum class PageAction {
  try_again,  // the failure page's button
  reload,     // the crashed page's button
};

inline constexpr std::string_view kPageActionHost = "qiro-ops.invalid";

// The link of a button: "https://qiro-ops.invalid/try-again" or ".../reload".
std::string_view page_action_url(PageAction action);

// The action an address stands for: https, the action host without port or user information,
// the action's path; query and fragment are ignored (a form would add a "?"). Host and scheme
// compare without regard to case, as the URL parser folds them.
std::optional<PageAction> page_action_of(std::string_view address);

struct PageActionVerdict {
  enum class Kind {
    not_an_action,  // an ordinary navigation: the navigation policy decides
    perform,        // cancel the navigation and carry out `action`
    cancel,         // an action address from a page that is not ours: cancel, do nothing
  };
  Kind kind = Kind::not_an_action;
  std::optional<PageAction> action = std::nullopt;  // set with perform

  friend bool operator==(const PageActionVerdict&, const PageActionVerdict&) = default;
};

PageActionVerdict decide_page_action(std::string_view address, bool showing_own_page);

}  // namespace shell
