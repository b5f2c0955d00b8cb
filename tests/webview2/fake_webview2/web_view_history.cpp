// The web view's navigations and its back and forward list (history.hpp): NavigationStarting
// for every top-level navigation, the entry of each that goes on, the request for its document
// where a filter takes it, and the list's changes.
#include "caller_thread.hpp"
#include "com_strings.hpp"
#include "json_lines_log.hpp"
#include "navigation_starting.hpp"
#include "play_loop.hpp"
#include "play_recovery_events.hpp"
#include "running_handler.hpp"
#include "view_registry.hpp"
#include "web_view.hpp"

namespace fake_webview2 {
namespace {

// Far from the ids of the double's other navigations and of the play file's ends, as a
// runtime's ids never repeat.
UINT64 next_id() {
  static UINT64 last = 3'000'000'000;
  return ++last;
}

}  // namespace

bool WebView::start_navigation(const std::wstring& uri, NavigationKind kind, int offset, bool user,
                               std::string_view by) {
  // The IDL, add_NavigationStarting: it "runs when the WebView main frame is requesting
  // permission to navigate to a different URI"; COREWEBVIEW2_NAVIGATION_KIND names the kind of
  // each, reloads and history navigations too.
  const UINT64 id = next_id();
  const auto args = make<NavigationStartingEventArgs>(uri, user, false, id);
  {
    const InsideHandler inside("NavigationStarting");
    for (const auto& handler : handlers("NavigationStarting")) {
      static_cast<ICoreWebView2NavigationStartingEventHandler*>(handler.get())
          ->Invoke(this, args.get());
    }
  }
  Record("navigation_started")
      .text("view", label_of(this))
      .text("url", to_utf8(uri))
      .text("kind", kind_name(kind))
      .text("by", by)
      .number("id", static_cast<std::int64_t>(id))
      .flag("cancelled", args->cancelled())
      .write();
  if (args->cancelled() || closed_) {
    return false;
  }
  went_on(uri, kind, offset);
  latest_navigation_ = id;
  request_document(uri, id);
  return true;
}

void WebView::went_on(const std::wstring& uri, NavigationKind kind, int offset) {
  latest_navigation_ = 0;
  record_history(history_.went_on(uri, kind, offset, current_play().history));
}

void WebView::load_failed() {
  record_history(history_.failed(current_play().history));
}

void WebView::go(int offset, std::string_view by) {
  // The IDL, COREWEBVIEW2_NAVIGATION_KIND_BACK_OR_FORWARD: "a navigation back or forward to a
  // different entry in the session navigation history, like via CoreWebView2.Back(),
  // location.back(), the end user pressing Alt+Left or other UX".
  const auto target = history_.at(offset);
  if (!target) {
    Record("navigation_started")
        .text("view", label_of(this))
        .text("kind", "none")
        .text("by", by)
        .write();
    return;
  }
  start_navigation(*target, NavigationKind::back_or_forward, offset, true, by);
}

void WebView::record_history(bool changed) {
  // Source is "the URI of the current top level document".
  source_ = history_.empty() ? std::wstring(L"about:blank") : history_.current();
  if (!changed) {
    return;
  }
  // The IDL, add_HistoryChanged: "raised for changes to joint session history"; "Use
  // HistoryChanged to verify that the CanGoBack or CanGoForward value has changed." The client
  // follows none of it, so the double only records where the runtime raises it.
  Record("history")
      .text("view", label_of(this))
      .texts("entries", history_.entries())
      .number("current", static_cast<std::int64_t>(history_.current_index()))
      .number("handlers", static_cast<std::int64_t>(handlers("HistoryChanged").size()))
      .write();
}

void WebView::request_document(const std::wstring& uri, UINT64 id) {
  // The IDL, add_WebResourceRequested: it runs "when the WebView is performing a URL request to
  // a matching URL and resource context filter"; the top-level document is such a request, made
  // once the navigation has gone on. WebView2Feedback #127: "If the Response property is left
  // null then the WebView will make the request and process the response as normal. Or you can
  // fill in your own response [...] and the WebView will use that as the response instead of
  // actually going to the network."
  post_later([self = Ref<WebView>(this), uri, id] {
    if (self->closed_ ||
        !self->has_filter_for(uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT,
                              COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_DOCUMENT) ||
        (self->latest_navigation_ != id && !current_play().history.superseded_requests_asked)) {
      return;
    }
    const auto args =
        make<WebResourceRequestedEventArgs>(uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT);
    // Held by its callback until the client completes its deferral, which lets go of it.
    args->when_completed([self, args, uri, id] { self->document_answered(*args.get(), uri, id); });
    self->raise_resource_requested(args.get());
    if (args->deferred()) {
      return;
    }
    args->when_completed(nullptr);
    self->document_answered(*args.get(), uri, id);
  });
}

void WebView::document_answered(WebResourceRequestedEventArgs& args, const std::wstring& uri,
                                UINT64 id) {
  WebResourceResponse* response = args.response();
  if (closed_) {
    return;
  }
  // Another navigation replaced this one: whatever the answer, it loads nothing.
  if (latest_navigation_ != id) {
    Record("document_superseded")
        .text("view", label_of(this))
        .text("url", to_utf8(uri))
        .flag("answered", response != nullptr)
        .write();
    return;
  }
  if (response == nullptr) {
    // Left to the network: the play file's steps end the navigation.
    Record("document_to_network").text("view", label_of(this)).text("url", to_utf8(uri)).write();
    return;
  }
  Record("document_answered")
      .text("view", label_of(this))
      .text("url", to_utf8(uri))
      .number("id", static_cast<std::int64_t>(id))
      .number("status", response->status())
      .text("headers", response->headers().c_str())
      .text("body", response->read_body())
      .write();
  // The IDL: ContentLoading "follows the NavigationStarting and SourceChanged events and
  // precedes the HistoryChanged and NavigationCompleted events".
  history_.committed();
  raise_content_loading(*this, false, id);
  raise_navigation_completed(*this, response->status() < 400, 0, id);
}

}  // namespace fake_webview2
