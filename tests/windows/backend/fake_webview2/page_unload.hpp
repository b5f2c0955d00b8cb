// The page's beforeunload when the client navigates its web view to about:blank, as the play
// file's "page_unload" has it. The IDL says of ICoreWebView2Controller::Close that it does not
// run beforeunload; a navigation does, and with the default dialogs off the page's question is
// a ScriptDialogOpening of kind BEFOREUNLOAD, whose Accept lets the navigation go on. Whether
// the question comes before NavigationStarting or after it is not documented, so both are
// played:
//   "none"              no beforeunload handler: NavigationStarting, NavigationCompleted.
//   "asks"              the question first; Accept: NavigationStarting, NavigationCompleted;
//                       Cancel: the page stays and no navigation starts.
//   "asks_after_start"  NavigationStarting, then the question; Cancel ends the navigation
//                       with NavigationCompleted(FALSE, OPERATION_CANCELED).
//   "silent"            a page that never answers: nothing at all.
// Every stage is recorded as away_navigation. A page that asks and was never let go when its
// controller closes lost what it held: unload_skipped.
#pragma once

namespace fake_webview2 {

class WebView;

// WebView::Navigate to about:blank once the web view has its page.
void play_navigation_away(WebView& view);

// The controller of `view` closes.
void page_closed(WebView& view);

}  // namespace fake_webview2
