// The page's beforeunload when the client navigates its web view to about:blank, as the play
// file's "page_unload" has it. The API reference of ICoreWebView2Controller::Close: "Close is
// synchronous and won't trigger the beforeunload event." A navigation does, before it starts
// (WebView2Feedback #635, a maintainer: onbeforeunload running before NavigationStarting "is
// the expected behavior"); with the default dialogs off the page's question is a
// ScriptDialogOpening of kind BEFOREUNLOAD, whose Accept leaves the page:
//   "none"           no beforeunload handler: NavigationStarting, then, unless the client
//                    cancelled it, NavigationCompleted.
//   "asks"           the question; Accept: NavigationStarting and NavigationCompleted as above;
//                    no Accept: the page stays and no navigation starts (as fixed in runtime
//                    115.0.1830, WebView2Feedback #628).
//   "asks_unheeded"  a runtime before that fix (WebView2Feedback #628, #1237, #3355): the
//                    question, and the navigation starts whatever the answer, without waiting
//                    for the deferral.
//   "silent"         a page that never answers: nothing at all.
// Every stage is recorded as away_navigation. A page that asks and was never let go loses what
// it held when its document is replaced or its controller closes: unload_skipped.
#pragma once

namespace fake_webview2 {

class WebView;

// WebView::Navigate to about:blank once the web view has its page.
void play_navigation_away(WebView& view);

// The controller of `view` closes.
void page_closed(WebView& view);

}  // namespace fake_webview2
