// How the buttons of the client's own pages reach the adapter. The pages run no script and
// can call nothing of the host; each button is a plain link to a fixed address of a scheme that
// no engine, system or resolver knows ("qiro-ops-action:try-again"). A click starts an ordinary
// top-level navigation, which both engines report to the adapter before anything is loaded
// (WebKitGTK's decide-policy, WebView2's NavigationStarting). An address without a host is
// never looked up: the engines look up (and connect to) the host of an http or https link as
// soon as its navigation is asked for, before the adapter has cancelled it, which would send
// every click's name to the organisation's resolver.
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
//   back and forward list keeps the address; WebView2: as the answer to the address's own
//   document request, in the address's entry, own_pages/history_place.hpp). The pages need no
//   base URI: they load nothing, every link in them is absolute, and their content security
//   policy allows inline styles and nothing else.
// An adapter that misses an action leaves the link to fail as an unknown scheme: it never
// reaches a server or a resolver.
#pragma once

#include <optional>
#include <string_view>

namespace shell {

enum class PageAction {
  try_again,  // the failure page's button
  reload,     // the crashed page's button
};

inline constexpr std::string_view kPageActionScheme = "qiro-ops-action";
// The host of the buttons' earlier https addresses (.invalid is reserved and never resolves): a
// page that still links there gets its navigation cancelled.
inline constexpr std::string_view kPageActionHost = "qiro-ops.invalid";

// The link of a button: "qiro-ops-action:try-again" or "qiro-ops-action:reload".
std::string_view page_action_url(PageAction action);

// The action an address stands for: the action scheme and the action's name as its whole path;
// query and fragment are ignored (a form would add a "?"). The scheme compares without regard
// to case, as the URL parser folds it.
std::optional<PageAction> page_action_of(std::string_view address);

// Whether an address is of the action scheme or on the action host: never a page to load.
bool is_page_action_address(std::string_view address);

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
