/*
 * Plays one web view without a browser: the client's calls are checked, logged as records and
 * answered, and its handlers wait in events_ under their event's name until something raises that
 * event. Navigate and Reload go through start_navigation, while NavigateToString raises its event
 * and commits within the call. Answers to added scripts come from tasks posted to the play loop,
 * so they need that loop to run. The constructor enters the view in the registry, and close() lets
 * go of the handlers and frames.
 */
#include "web_view.hpp"

#include "broken_rule.hpp"
#include "caller_thread.hpp"
#include "com_strings.hpp"
#include "environment.hpp"
#include "json_lines_log.hpp"
#include "navigation_starting.hpp"
#include "page_unload.hpp"
#include "play_loop.hpp"
#include "running_handler.hpp"
#include "runtime_rules.hpp"
#include "view_registry.hpp"
#include "web_message.hpp"

namespace fake_webview2 {

// The IDL, ICoreWebView2NewWindowRequestedEventArgs::put_NewWindow: the CoreWebView2 given
// "should not have been navigated previously. Don't use methods that cause navigation or
// interact with the DOM on this CoreWebView2 until the target content has loaded." Its target
// content comes once the request is answered (its deferral completed).
constexpr std::string_view kNotNavigated = "a new window is not navigated before it has loaded";
// The same passage: "The methods which should affect the new web contents like
// AddScriptToExecuteOnDocumentCreated has to be called and completed before setting NewWindow."
constexpr std::string_view kScriptsFirst =
    "a new window's scripts are added and completed before NewWindow";

WebView::WebView(Environment* environment, HWND parent)
    : parent_(parent),
      environment_(environment),
      settings_(make<Settings>()),
      script_completion_(take_next_script_completion()) {
  // The registry keeps this raw pointer without a reference, so the destructor has to take it out
  // again.
  register_view(this);
}

WebView::~WebView() {
  // Leaving the registry comes first, so known_view and named_view cannot return this view while
  // it is being torn down.
  unregister_view(this);
  web_view_gone(this);
  close();
}

// Ends the wait of a view that was given as a new window. Once awaiting_new_contents_ is false,
// navigating or adding scripts no longer logs a broken rule. Setting navigated_ means that a later
// Navigate does not count as the first one, and that about:blank then means leaving the page.
void WebView::navigate_as_new_window(std::wstring uri) {
  awaiting_new_contents_ = false;
  Record("new_window_navigated").text("url", to_utf8(uri)).write();
  went_on(uri, NavigationKind::new_document);
  navigated_ = true;
}

void WebView::close() {
  // Script answers already posted hold their own references to the handler and to this view, so
  // they still run after close(). They read this flag and skip the client's handler.
  closed_ = true;
  events_.release_all();
  unanswered_scripts_.clear();
  // A frame may outlive this list while someone else holds a reference to it, so its handlers are
  // released here and not left to the frame's end.
  for (const auto& frame : frames_) {
    frame->release_handlers();
  }
  frames_.clear();
}

HRESULT WebView::get_Settings(ICoreWebView2Settings** settings) {
  return settings_.hand_out(settings);
}

HRESULT WebView::get_Source(LPWSTR* uri) {
  return hand_out(source_, uri);
}

HRESULT WebView::Navigate(LPCWSTR uri) {
  // The flags and the history used below have no lock here, so a call from another thread has to
  // return before it reaches them.
  if (called_from_another_thread("ICoreWebView2::Navigate")) {
    return RPC_E_WRONG_THREAD;
  }
  if (uri == nullptr) {
    return E_INVALIDARG;
  }
  Record("navigate").text("url", uri).text("view", label_of(this)).write();
  // The broken rule is only logged; the navigation goes on as usual.
  if (awaiting_new_contents_) {
    rule_broken(kNotNavigated).text("call", "Navigate").write();
  }
  // As the first address, about:blank is an ordinary navigation. Later it means leaving the
  // current page, and the return here keeps start_navigation from being called for it as well. The
  // comparison is exact, so about:blank with anything after it takes the ordinary path.
  if (navigated_ && std::wstring_view(uri) == L"about:blank") {
    // The page goes only if its beforeunload lets it; the navigation's events say so.
    play_navigation_away(*this);
    return S_OK;
  }
  // The old value is saved because the flag is set before the navigation starts, while the
  // follow-up must come after it. On the first call, first is true and play_after_first_navigate
  // runs; on the second, first is false and it does not.
  const bool first = !navigated_;
  navigated_ = true;
  start_navigation(uri, NavigationKind::new_document, 0, false, "navigate");
  if (first) {
    play_after_first_navigate(this);
  }
  return S_OK;
}

// Raises NavigationStarting itself, without start_navigation, so the client's handlers are entered
// while its own call is still on the stack. By the time this returns they have run, the record is
// written and, unless one of them cancelled, the document is committed.
HRESULT WebView::NavigateToString(LPCWSTR html) {
  if (called_from_another_thread("ICoreWebView2::NavigateToString")) {
    return RPC_E_WRONG_THREAD;
  }
  // Nothing starts when the call fails.
  if (played_to_fail("ICoreWebView2::NavigateToString")) {
    return E_FAIL;
  }
  // The runtime goes to the document as a data: address and raises NavigationStarting for it;
  // here at once, inside the call (the client has made ready for it before calling). Its ids
  // are far from those of the navigations the double starts and of the play file's ends, as a
  // runtime's ids never repeat.
  static UINT64 last_id = 2'000'000'000;
  if (awaiting_new_contents_) {
    rule_broken(kNotNavigated).text("call", "NavigateToString").write();
  }
  // The address holds only the data: prefix; the html itself goes just into the record below. The
  // counter is raised before use, so the first document gets 2,000,000,001 and the next
  // 2,000,000,002, and being static it is shared by all views.
  const auto args = make<NavigationStartingEventArgs>(L"data:text/html;charset=utf-8;base64,",
                                                      false, false, ++last_id);
  {
    // The block limits the mark to the handler calls: running_handler() names NavigationStarting
    // during the loop and goes back to the outer event, or nullptr, right after it.
    const InsideHandler inside("NavigationStarting");
    for (const auto& handler : handlers("NavigationStarting")) {
      // The cast is static, with no QueryInterface, so the pointer the client registered must
      // already be this event's own handler interface.
      static_cast<ICoreWebView2NavigationStartingEventHandler*>(handler.get())
          ->Invoke(this, args.get());
    }
  }
  // Written after the handlers have run, because whether the navigation was cancelled is their
  // decision.
  Record("navigate_to_string")
      .text("html", html)
      .text("view", label_of(this))
      .flag("cancelled", args->cancelled())
      .write();
  // The document commits at once here (the double plays no end for it): a new entry.
  if (!args->cancelled()) {
    // A cancelled document skips both calls, so history_ gets no entry for it.
    went_on(args->uri(), NavigationKind::new_document);
    history_.committed();
  }
  // A web view made again after the runtime ended may begin with a document of the client's.
  play_after_first_navigate(this);
  return S_OK;
}

// The add methods below share this shape. The string is the key under which events_ keeps the
// handler, so it has to match, letter for letter, the name used when the event is raised; a
// misspelt name would register a handler that never runs.
HRESULT WebView::add_NavigationStarting(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("NavigationStarting", handler, token);
}
// Only the token is passed on, without the event's name, so the token alone has to identify the
// registration.
HRESULT WebView::remove_NavigationStarting(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::add_ContentLoading(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("ContentLoading", handler, token);
}
HRESULT WebView::remove_ContentLoading(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::add_SourceChanged(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("SourceChanged", handler, token);
}
HRESULT WebView::remove_SourceChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::add_HistoryChanged(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("HistoryChanged", handler, token);
}
HRESULT WebView::remove_HistoryChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::add_NavigationCompleted(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("NavigationCompleted", handler, token);
}
HRESULT WebView::remove_NavigationCompleted(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::add_FrameNavigationStarting(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("FrameNavigationStarting", handler, token);
}
HRESULT WebView::remove_FrameNavigationStarting(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::add_FrameNavigationCompleted(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("FrameNavigationCompleted", handler, token);
}
HRESULT WebView::remove_FrameNavigationCompleted(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::add_ScriptDialogOpening(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("ScriptDialogOpening", handler, token);
}
HRESULT WebView::remove_ScriptDialogOpening(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::add_PermissionRequested(ICoreWebView2PermissionRequestedEventHandler* handler,
                                         EventRegistrationToken* token) {
  return events_.add("PermissionRequested", handler, token);
}
HRESULT WebView::remove_PermissionRequested(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::add_ProcessFailed(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("ProcessFailed", handler, token);
}
HRESULT WebView::remove_ProcessFailed(EventRegistrationToken token) {
  return events_.remove(token);
}

// Never calls the handler inside this call: the answer comes from a posted task, or not at all.
// script_completion_ chooses between success, a played error and no answer. scripts_added_ goes up
// here and scripts_answered_ when the answer is given, so the two differ while a completion is
// still outstanding.
HRESULT WebView::AddScriptToExecuteOnDocumentCreated(
    LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) {
  if (script == nullptr) {
    return E_INVALIDARG;
  }
  Record("add_script").text("script", script).write();
  if (awaiting_new_contents_) {
    rule_broken(kScriptsFirst).text("call", "AddScriptToExecuteOnDocumentCreated").write();
  }
  // The count is raised first, so a view's ids run script-1, script-2 and so on. They are unique
  // within one view only, as each view counts for itself.
  const std::wstring id = L"script-" + std::to_wstring(++scripts_added_);
  // With no handler there is nothing to wait for, so the script counts as answered at once;
  // otherwise the two counts could never meet again.
  if (handler == nullptr) {
    ++scripts_answered_;
    return S_OK;
  }
  Held<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler> held(
      handler, "AddScriptToExecuteOnDocumentCreatedCompleted");
  const ScriptCompletion how = script_completion_;
  if (how.outcome.kind == Outcome::Kind::never) {
    // The handler's reference is kept until close(), as if its answer were still to come.
    // scripts_answered_ is left alone, so the script stays outstanding.
    unanswered_scripts_.push_back(std::move(held));
    return S_OK;
  }
  // One-shot: the reference goes with the task once the handler has run. The completion counts
  // as answered before the handler runs, which may give the web view away at once.
  auto shared = std::make_shared<decltype(held)>(std::move(held));
  const HRESULT result = how.outcome.kind == Outcome::Kind::fail ? how.outcome.error : S_OK;
  // The task owns a reference to the view, which keeps it alive until the answer has run even if
  // the client lets it go. Copies of the task share one held handler, so a single reset releases
  // it for all of them.
  auto answer = [shared, id, result, self = Ref<WebView>(this)] {
    ++self->scripts_answered_;
    // A closed view calls no handler, but the count above and script_completion_ran() below still
    // happen, so that every completion announced as posted is also reported as run.
    if (!self->closed_) {
      // On success the handler gets S_OK and the id, such as script-1; on a played failure it gets
      // the error and a null id.
      shared->get()->Invoke(result, SUCCEEDED(result) ? id.c_str() : nullptr);
    }
    shared->reset();
    script_completion_ran();
  };
  // Paired with script_completion_ran() in the task. The branches that returned earlier post
  // nothing and so call neither.
  script_completion_posted();
  // With behind set, the answer is posted only when the outer task runs, so it enters the queue
  // one turn later than it otherwise would.
  if (how.behind) {
    post_later([answer] { post_later(answer); });
  } else {
    post_later(answer);
  }
  return S_OK;
}

HRESULT WebView::RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) {
  Record("remove_script").text("id", id).write();
  return S_OK;
}

// The parameters have no names because they are not read. Calls that the double does not play go
// to unsupported() with their full name, and its result is the client's answer.
HRESULT WebView::ExecuteScript(LPCWSTR, ICoreWebView2ExecuteScriptCompletedHandler*) {
  return unsupported("ICoreWebView2::ExecuteScript");
}
HRESULT WebView::CapturePreview(int, IStream*, IUnknown*) {
  return unsupported("ICoreWebView2::CapturePreview");
}
HRESULT WebView::Reload() {
  if (called_from_another_thread("ICoreWebView2::Reload")) {
    return RPC_E_WRONG_THREAD;
  }
  // A failure that was played returns before the record is written, so such a call leaves no
  // "reload" record.
  if (played_to_fail("ICoreWebView2::Reload")) {
    return E_FAIL;
  }
  Record("reload").text("url", source_.c_str()).text("view", label_of(this)).write();
  // The IDL: "Reload the current page. This is similar to navigating to the URI of current top
  // level document including all navigation events firing [...]. But, the back or forward
  // history are not modified."
  if (!history_.empty()) {
    // With an empty history there is no page to load again: the call is still logged and answered
    // with S_OK, but no navigation starts.
    start_navigation(source_, NavigationKind::reload, 0, false, "reload");
  }
  return S_OK;
}

// The message ends as a record and is not parsed here; null is the only input that is refused.
HRESULT WebView::PostWebMessageAsJson(LPCWSTR json) {
  if (json == nullptr) {
    return E_INVALIDARG;
  }
  Record("post_web_message")
      .text("target", "top")
      .text("json", json)
      .text("view", name_of(this))
      .write();
  return S_OK;
}

HRESULT WebView::PostWebMessageAsString(LPCWSTR text) {
  if (text == nullptr) {
    return E_INVALIDARG;
  }
  Record("post_web_message_string").text("target", "top").text("text", text).write();
  return S_OK;
}

HRESULT WebView::add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler,
                                        EventRegistrationToken* token) {
  return events_.add("WebMessageReceived", handler, token);
}
HRESULT WebView::remove_WebMessageReceived(EventRegistrationToken token) {
  return events_.remove(token);
}

HRESULT WebView::CallDevToolsProtocolMethod(LPCWSTR, LPCWSTR, IUnknown*) {
  return unsupported("ICoreWebView2::CallDevToolsProtocolMethod");
}
HRESULT WebView::get_BrowserProcessId(UINT32* value) {
  // The double runs inside the client's process, so the id given is the client's own.
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = GetCurrentProcessId();
  return S_OK;
}
// The IDL: CanGoBack is "TRUE if the WebView is able to navigate to a previous page in the
// navigation history", CanGoForward likewise for "a next page"; GoBack and GoForward navigate
// there (history.hpp).
HRESULT WebView::get_CanGoBack(BOOL* can_go_back) {
  if (can_go_back == nullptr) {
    return E_POINTER;
  }
  *can_go_back = history_.at(-1) ? TRUE : FALSE;
  return S_OK;
}
// The argument of history_.at is a distance from the current entry. With entries A and B and B
// current, at(-1) finds A and at(1) finds nothing, so CanGoBack is TRUE and CanGoForward is FALSE.
HRESULT WebView::get_CanGoForward(BOOL* can_go_forward) {
  if (can_go_forward == nullptr) {
    return E_POINTER;
  }
  *can_go_forward = history_.at(1) ? TRUE : FALSE;
  return S_OK;
}
HRESULT WebView::GoBack() {
  if (called_from_another_thread("ICoreWebView2::GoBack")) {
    return RPC_E_WRONG_THREAD;
  }
  // Uses the same distances as the two getters above, -1 here and 1 in GoForward. The answer is
  // S_OK whether or not there is an entry to go to.
  go(-1, "GoBack");
  return S_OK;
}
HRESULT WebView::GoForward() {
  if (called_from_another_thread("ICoreWebView2::GoForward")) {
    return RPC_E_WRONG_THREAD;
  }
  go(1, "GoForward");
  return S_OK;
}
HRESULT WebView::GetDevToolsProtocolEventReceiver(LPCWSTR, IUnknown**) {
  return unsupported("ICoreWebView2::GetDevToolsProtocolEventReceiver");
}
HRESULT WebView::Stop() {
  return unsupported("ICoreWebView2::Stop");
}
HRESULT WebView::add_NewWindowRequested(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("NewWindowRequested", handler, token);
}
HRESULT WebView::remove_NewWindowRequested(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::add_DocumentTitleChanged(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("DocumentTitleChanged", handler, token);
}
HRESULT WebView::remove_DocumentTitleChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::get_DocumentTitle(LPWSTR* title) {
  return hand_out(document_title_, title);
}
HRESULT WebView::AddHostObjectToScript(LPCWSTR, VARIANT*) {
  return unsupported("ICoreWebView2::AddHostObjectToScript");
}
HRESULT WebView::RemoveHostObjectFromScript(LPCWSTR) {
  return unsupported("ICoreWebView2::RemoveHostObjectFromScript");
}
HRESULT WebView::OpenDevToolsWindow() {
  return unsupported("ICoreWebView2::OpenDevToolsWindow");
}
HRESULT WebView::add_ContainsFullScreenElementChanged(IUnknown* handler,
                                                      EventRegistrationToken* token) {
  return events_.add("ContainsFullScreenElementChanged", handler, token);
}
HRESULT WebView::remove_ContainsFullScreenElementChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
// The answer is fixed at FALSE and does not follow any event that is raised.
HRESULT WebView::get_ContainsFullScreenElement(BOOL* contains) {
  if (contains == nullptr) {
    return E_POINTER;
  }
  *contains = FALSE;
  return S_OK;
}

HRESULT WebView::add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* handler,
                                          EventRegistrationToken* token) {
  return events_.add("WebResourceRequested", handler, token);
}
HRESULT WebView::remove_WebResourceRequested(EventRegistrationToken token) {
  return events_.remove(token);
}

// Filters are kept in the order added, without a check for duplicates. As a removal takes out one
// entry, a filter added twice has to be removed twice before it stops matching.
HRESULT WebView::AddWebResourceRequestedFilter(LPCWSTR uri,
                                               COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) {
  if (uri == nullptr) {
    return E_INVALIDARG;
  }
  Record("add_filter").text("uri", uri).number("context", context).write();
  filters_.push_back(ResourceFilter{uri, context});
  return S_OK;
}

HRESULT WebView::RemoveWebResourceRequestedFilter(LPCWSTR uri,
                                                  COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) {
  if (uri == nullptr) {
    return E_INVALIDARG;
  }
  Record("remove_filter").text("uri", uri).number("context", context).write();
  for (auto filter = filters_.begin(); filter != filters_.end(); ++filter) {
    if (*filter == ResourceFilter{uri, context}) {
      // Erasing invalidates the iterator, so the method returns at once and does not go on with
      // the loop.
      filters_.erase(filter);
      return S_OK;
    }
  }
  // The runtime's answer for a filter that was never added.
  return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

HRESULT WebView::add_WindowCloseRequested(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("WindowCloseRequested", handler, token);
}
HRESULT WebView::remove_WindowCloseRequested(EventRegistrationToken token) {
  return events_.remove(token);
}

HRESULT WebView::add_WebResourceResponseReceived(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("WebResourceResponseReceived", handler, token);
}
HRESULT WebView::remove_WebResourceResponseReceived(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::NavigateWithWebResourceRequest(ICoreWebView2WebResourceRequest*) {
  return unsupported("ICoreWebView2_2::NavigateWithWebResourceRequest");
}
HRESULT WebView::add_DOMContentLoaded(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("DOMContentLoaded", handler, token);
}
HRESULT WebView::remove_DOMContentLoaded(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::get_CookieManager(IUnknown**) {
  return unsupported("ICoreWebView2_2::get_CookieManager");
}
HRESULT WebView::get_Environment(ICoreWebView2Environment** environment) {
  return environment_.hand_out(environment);
}

HRESULT WebView::TrySuspend(IUnknown*) {
  return unsupported("ICoreWebView2_3::TrySuspend");
}
HRESULT WebView::Resume() {
  return unsupported("ICoreWebView2_3::Resume");
}
// Always FALSE, which fits TrySuspend being unsupported above.
HRESULT WebView::get_IsSuspended(BOOL* is_suspended) {
  if (is_suspended == nullptr) {
    return E_POINTER;
  }
  *is_suspended = FALSE;
  return S_OK;
}
HRESULT WebView::SetVirtualHostNameToFolderMapping(LPCWSTR, LPCWSTR, int) {
  return unsupported("ICoreWebView2_3::SetVirtualHostNameToFolderMapping");
}
HRESULT WebView::ClearVirtualHostNameToFolderMapping(LPCWSTR) {
  return unsupported("ICoreWebView2_3::ClearVirtualHostNameToFolderMapping");
}

HRESULT WebView::add_FrameCreated(ICoreWebView2FrameCreatedEventHandler* handler,
                                  EventRegistrationToken* token) {
  return events_.add("FrameCreated", handler, token);
}
HRESULT WebView::remove_FrameCreated(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::add_DownloadStarting(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("DownloadStarting", handler, token);
}
HRESULT WebView::remove_DownloadStarting(EventRegistrationToken token) {
  return events_.remove(token);
}

// One matching filter is enough, and with no filters the answer is false.
bool WebView::has_filter_for(std::wstring_view uri, int context, unsigned int source_kind) const {
  for (const ResourceFilter& filter : filters_) {
    if (filter_matches(filter, uri, context, source_kind)) {
      return true;
    }
  }
  return false;
}

// Does not look at the filters, so a caller that wants them to count has to ask has_filter_for
// first. The handlers get the same args in turn, so a later one sees a response that an earlier
// one has set.
void WebView::raise_resource_requested(WebResourceRequestedEventArgs* args) {
  for (const auto& handler : events_.of("WebResourceRequested")) {
    static_cast<ICoreWebView2WebResourceRequestedEventHandler*>(handler.get())->Invoke(this, args);
  }
}

// The args are made once and shared by the handlers, which run one after another before this
// returns. The args' constructor turns the UTF-8 source and text into the wide strings that the
// client reads.
void WebView::raise_web_message(const std::string& source, const std::string& json) {
  const auto args = make<WebMessageReceivedEventArgs>(source, json);
  for (const auto& handler : events_.of("WebMessageReceived")) {
    static_cast<ICoreWebView2WebMessageReceivedEventHandler*>(handler.get())
        ->Invoke(this, args.get());
  }
}

void WebView::create_frame(const std::string& name) {
  const auto frame = make<Frame>(name);
  // The frame is listed before the handlers run, so find_frame can already return it from inside a
  // FrameCreated handler. It is kept even when no handler is registered.
  frames_.push_back(frame);
  const auto args = make<FrameCreatedEventArgs>(frame.get());
  for (const auto& handler : events_.of("FrameCreated")) {
    static_cast<ICoreWebView2FrameCreatedEventHandler*>(handler.get())->Invoke(this, args.get());
  }
}

// Searches from the newest frame back, since names may repeat. With frames a, b and a second a,
// looking for a gives the second one. The pointer returned carries no reference of its own.
Frame* WebView::find_frame(const std::string& name) const {
  for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
    if ((*frame)->name() == name) {
      return frame->get();
    }
  }
  return nullptr;
}

// Searches from the oldest frame on, so of two frames with the same name the one created first
// goes, and the other stays in the list. An unknown name does nothing.
void WebView::destroy_frame(const std::string& name) {
  for (auto frame = frames_.begin(); frame != frames_.end(); ++frame) {
    if ((*frame)->name() == name) {
      // This reference keeps the frame alive once it is erased from the list. Erasing comes before
      // destroy(), so whatever runs during destroy() no longer finds this frame in frames_, and
      // the iterator is not used again.
      const Ref<Frame> gone = *frame;
      frames_.erase(frame);
      gone->destroy();
      return;
    }
  }
}

}  // namespace fake_webview2
