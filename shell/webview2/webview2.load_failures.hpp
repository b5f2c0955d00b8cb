// Failed top-level loads on WebView2: NavigationCompleted reports each top-level navigation's
// end, with IsSuccess FALSE and a web error status for a failure; the status becomes a failure
// kind, the load hook decides, and the failure page is shown for the failed address and tried
// again after the schedule's pause, at once when the network comes back, and when the user asks.
// A link that turned into a download is no failure (core/load_failures/download_links), and an
// address that started a download is never loaded again by the failure page.
// A certificate failure names the certificate that webview2.certificate_errors recorded for the
// navigation, where the runtime reported one. The runtime's own error page is off, so nothing
// else shows.
#pragma once

#include "webview2/webview2.view_state.hpp"

namespace shell::webview2 {

// ContentLoading: a document of the navigation committed. One that is not the runtime's error
// page replaces the own page, and the navigation's end shows what it committed.
HRESULT on_content_loading(ViewState& recovery, ICoreWebView2ContentLoadingEventArgs* args);

// NavigationCompleted. An end with CONNECTION_ABORTED before any document committed is held for
// a moment: a link that turned into a download ends so, and DownloadStarting for its address
// follows (or came before). The download makes it nothing; without one it is a failed load.
HRESULT on_navigation_completed(ViewState& recovery,
                                ICoreWebView2NavigationCompletedEventArgs* args);

// DownloadStarting (ICoreWebView2_4), followed beside the download saver: the download's
// address is what the held end, or the navigation under way, turned into.
HRESULT on_download_starting(ViewState& recovery, ICoreWebView2DownloadStartingEventArgs* args);

// A top-level navigation other than the own page's started (not a redirect): it replaces the
// load held for its download.
void on_navigation_started(ViewState& recovery);

// The system reported its network after a change.
void on_network_changed(ViewState& recovery, bool available);

}  // namespace shell::webview2
