// The client's own pages in a WebView2 web view. An own page stands in the history entry of
// the address it stands for: it is the answer to that address's document request
// (WebResourceRequested, armed for its navigation alone), loaded with Reload where the view shows
// the address ("the back or forward history are not modified", ICoreWebView2::Reload) and with
// Navigate where the failed load left no entry of its own. Every try of the address is a reload
// of that entry again, so the back and forward list holds no entry of the client's. Their
// buttons are caught in NavigationStarting before the navigation policy sees them.
//
// The page is shown at the address's origin: it runs no script (its content security policy,
// sent as a header too, allows inline styles and nothing else), sets no cookie, and is kept in
// no cache.
#pragma once

#include <string>

#include "core/own_pages/page_actions.hpp"
#include "webview2/webview2.view_state.hpp"

namespace shell::webview2 {

// Shows `page` (a whole document) in place of `address`. False when the runtime refused it:
// nothing of the own page is then under way, and what was shown before stays so.
bool show_own_page(ViewState& recovery, OwnPage which, const std::string& page,
                   const std::string& address);

// Loads the address the own page stands in for again; the automatic try that was armed, if
// any, is off. An address that started a download is not loaded again: it would ask again.
void load_own_page_address(ViewState& recovery);

// Loads `address` from its server in its own history entry: a reload where the view shows it,
// else a navigation to it.
HRESULT load_in_its_entry(ViewState& recovery, const std::string& address);

// Carries out a button of the own pages after the event handler that caught it: "try again"
// loads the failed address again (a try of the retry schedule), "reload" loads the address that
// was shown when the content process ended (a user's reload for the crash policy).
void perform_page_action(ViewState& recovery, PageAction action);

// What the runtime reports first of every top-level navigation. True when the navigation is the
// client's own business: its own page loading, or a button, which is cancelled here (and done
// when it is ours). Anything else is left to the navigation policy.
bool take_own_navigation(ViewState& recovery, ICoreWebView2NavigationStartingEventArgs* args,
                         const std::string& uri, UINT64 id);

// Answers the own page's document requests with the own page, from its navigation's start to
// its document (own_document_came); leaves any other request alone.
HRESULT answer_own_document(ViewState& recovery, ICoreWebView2WebResourceRequestedEventArgs* args);

// The own page's navigation has its document, or has ended: a later request of the address goes
// to its server.
void own_document_came(ViewState& recovery);

// Whether a navigation is the own page's, which no other adapter treats as a page's.
bool is_own_navigation(const ViewState& recovery, UINT64 id);

// A document other than the own page replaced it: its retries stop.
void own_page_left(ViewState& recovery);

}  // namespace shell::webview2
