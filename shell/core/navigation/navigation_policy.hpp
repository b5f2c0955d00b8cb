// Where a navigation goes. A window of the client shows the installation: its own site, the
// sign-in flows it sends users through, and the pop-ups its scripts open stay in the client;
// a link the user clicks to another site belongs in the user's browser; a few schemes belong to
// the system's own handlers; everything else is refused and the window stays where it is.
#pragma once

#include <string>
#include <string_view>

#include "url/url.hpp"

namespace shell {

// What started the navigation, as far as the engine can tell.
enum class NavigationCause {
  link_click,       // the user activated a link (or a form, or a context-menu "open link")
  script,           // the page's script, without the user's gesture being tied to it
  server_redirect,  // a redirect answer of the server
  form_submission,  // a form was submitted (a POST to an identity provider, say)
  other,            // reload, history, the client's own load
};

enum class NavigationTarget {
  top_frame,   // the window's own document
  new_window,  // the page asked for a new window (target=_blank, window.open)
  // The window's own document or a frame inside it: the engine does not say which (WebKitGTK
  // tells only once the response arrives). Judged as the top frame, except that a document a
  // frame makes of its own content (about:srcdoc, data:, blob:) is let through; the engine's
  // adapter judges the window's own document once more as top_frame when its response comes.
  any_frame,
};

struct NavigationRequest {
  std::string_view url;  // the target, as the engine gives it
  NavigationCause cause = NavigationCause::other;
  NavigationTarget target = NavigationTarget::top_frame;
  // For a new window: the page asked for a pop-up (window.open with window features such as a
  // size), the way sign-in pop-ups are opened, rather than for a tab.
  bool popup_features = false;
  // The address of the document the window shows as the navigation starts. With it, a user's
  // link (WebView2 reports forms as links too) within that document's own site stays in the
  // window: a sign-in page of another site, which a redirect or a script brought into the
  // window, keeps the user's steps on it ("Cancel", "Forgot password") there; and a sign-in
  // request sent from the installation's own page is known as such. Empty when unknown.
  std::string_view current_url = {};
};

enum class NavigationVerdict {
  stay,             // the window (or, for a new window, the engine's default: none) follows it
  open_popup,       // a new window of the client, with the same session and with its opener
  open_in_browser,  // the user's default browser; the window stays where it was
  hand_to_system,   // the system's handler of an allowed scheme (mail, phone)
  refuse,           // nothing happens
};

// The schemes handed to the system's own handler: each opens a program of the user's to
// compose something (a mail, a call, a message) and runs nothing of the page's.
bool is_system_scheme(std::string_view scheme);

// Whether `url` lies on the installation's own site: the installation's host or a subdomain of
// it, over http or https, without user information (a URL that carries a user name is how
// look-alike links hide another host in front of an "@").
bool is_own_site(const url::Url& installation, const url::Url& url);

// The verdict on `request` in a window that shows `installation`, with the local content at
// `local_origin` ("scheme://host"). A new window that is not opened as a client window is never
// opened by the engine either.
NavigationVerdict decide_navigation(const url::Url& installation, std::string_view local_origin,
                                    const NavigationRequest& request);

std::string_view to_string(NavigationVerdict verdict);

}  // namespace shell
