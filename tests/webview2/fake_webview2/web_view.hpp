// The web view (ICoreWebView2 up to ICoreWebView2_14; the slots of _5 to _14 are in
// web_view_newer.cpp): navigation, scripts, settings, web messages, resource filters, frames,
// context menus and server certificate errors. It loads nothing; the play loop raises its
// events. A play file's "web_view_version" below 14 makes it a runtime without the newer
// interfaces.
#pragma once

#include <string>
#include <vector>

#include "com_object.hpp"
#include "event_handlers.hpp"
#include "frame.hpp"
#include "history.hpp"
#include "play_file.hpp"
#include "resource_filter.hpp"
#include "resource_request.hpp"
#include "settings.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

// A forward declaration is enough because this header uses Environment only through pointers and a
// Ref. Code that touches its members, or makes a Ref count a reference on it, needs the complete
// type and so belongs in the source files.
class Environment;

// The class derives from the newest interface of one single-inheritance chain, so a single vtable
// serves the older interfaces as well. Each pure slot of that chain must be overridden here, even
// one no play uses, or the class stays abstract and cannot be created. The order of the slots
// comes from the interface declarations, so moving a declaration in this class does not change the
// ABI.
class WebView final : public ComObject<WebView, ICoreWebView2_22> {
 public:
  static constexpr const char* kName = "WebView";
  // The list goes from ICoreWebView2_14 straight to ICoreWebView2_22. The methods of 15 to 21
  // still have to be overridden below, because 22 inherits them, but their IIDs have no entry
  // here. The table is fixed at compile time, so the limit set by the play file's version is
  // applied in the QueryInterface override, not by changing this list.
  static constexpr const IID* kInterfaces[] = {
      &IID_ICoreWebView2,    &IID_ICoreWebView2_2,  &IID_ICoreWebView2_3,  &IID_ICoreWebView2_4,
      &IID_ICoreWebView2_5,  &IID_ICoreWebView2_6,  &IID_ICoreWebView2_7,  &IID_ICoreWebView2_8,
      &IID_ICoreWebView2_9,  &IID_ICoreWebView2_10, &IID_ICoreWebView2_11, &IID_ICoreWebView2_12,
      &IID_ICoreWebView2_13, &IID_ICoreWebView2_14, &IID_ICoreWebView2_22};

  // The environment comes in as a bare pointer but is kept in a Ref member, while the parent is
  // kept as a plain window handle that carries no reference count.
  WebView(Environment* environment, HWND parent);
  // Declared here and defined in a source file, because destroying environment_ needs the complete
  // Environment type, which this header does not have.
  ~WebView();

  // The interfaces above, up to the play file's version.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;

  // ICoreWebView2
  HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) override;
  // By the WebView2 contract the caller frees the returned string with CoTaskMemFree. It therefore
  // has to be a separate CoTaskMemAlloc copy and not a pointer into source_. The same holds for
  // the other getters with an LPWSTR out parameter.
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) override;
  // By the WebView2 contract a success code means only that the request was accepted. How the load
  // ended is told later through NavigationCompleted.
  HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override;
  HRESULT STDMETHODCALLTYPE NavigateToString(LPCWSTR html) override;
  // Many events take their handler as a plain IUnknown pointer. An interface pointer is passed the
  // same way whatever its type, so the slot still matches what the host calls. The price is that
  // the compiler no longer checks the type, and whoever raises the event must know the real
  // handler interface before calling Invoke.
  HRESULT STDMETHODCALLTYPE add_NavigationStarting(IUnknown* handler,
                                                   EventRegistrationToken* token) override;
  // Takes the token that the matching add call wrote. A token has a meaning only for the event it
  // was registered with, so one from another event's add call must not be passed here.
  HRESULT STDMETHODCALLTYPE remove_NavigationStarting(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_ContentLoading(IUnknown* handler,
                                               EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_ContentLoading(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_SourceChanged(IUnknown* handler,
                                              EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_SourceChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_HistoryChanged(IUnknown* handler,
                                               EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_HistoryChanged(EventRegistrationToken token) override;
  // In WebView2 this event also reports loads that failed, so a handler has to look at the success
  // flag in its arguments. The two outcomes reach the history by different ways,
  // document_committed() and load_failed().
  HRESULT STDMETHODCALLTYPE add_NavigationCompleted(IUnknown* handler,
                                                    EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_NavigationCompleted(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(IUnknown* handler,
                                                        EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_FrameNavigationStarting(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_FrameNavigationCompleted(IUnknown* handler,
                                                         EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_FrameNavigationCompleted(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_ScriptDialogOpening(IUnknown* handler,
                                                    EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_ScriptDialogOpening(EventRegistrationToken token) override;
  // Here the real handler interface is named, unlike the IUnknown slots around it, so a handler of
  // this event can be called without first converting it from IUnknown.
  HRESULT STDMETHODCALLTYPE
  add_PermissionRequested(ICoreWebView2PermissionRequestedEventHandler* handler,
                          EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_PermissionRequested(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_ProcessFailed(IUnknown* handler,
                                              EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_ProcessFailed(EventRegistrationToken token) override;
  // The call finishes through its handler, not through its return value: the handler receives the
  // id that RemoveScriptToExecuteOnDocumentCreated takes. A play can leave a handler unanswered
  // for good, so a host that waits for it before navigating can be tested for that case.
  HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
      LPCWSTR script,
      ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) override;
  HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) override;
  // The result comes only through the handler, as JSON text by the WebView2 contract. A script
  // that gives the string abc is therefore reported with its quotation marks, as "abc".
  HRESULT STDMETHODCALLTYPE
  ExecuteScript(LPCWSTR script, ICoreWebView2ExecuteScriptCompletedHandler* handler) override;
  HRESULT STDMETHODCALLTYPE CapturePreview(int format, IStream* stream, IUnknown* handler) override;
  HRESULT STDMETHODCALLTYPE Reload() override;
  // Messages from the host to the page go through this method and the next. The other direction,
  // from the page to the host, is played with raise_web_message().
  HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) override;
  HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR text) override;
  // The handlers added here are the ones raise_web_message() is for. After the close none of them
  // is called again.
  HRESULT STDMETHODCALLTYPE add_WebMessageReceived(
      ICoreWebView2WebMessageReceivedEventHandler* handler, EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethod(LPCWSTR method, LPCWSTR parameters,
                                                       IUnknown* handler) override;
  HRESULT STDMETHODCALLTYPE get_BrowserProcessId(UINT32* value) override;
  // The answer is a Win32 BOOL, an int of four bytes, and not a C++ bool. Writing a one-byte bool
  // through this pointer would leave the other three bytes as they were.
  HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL* can_go_back) override;
  HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL* can_go_forward) override;
  // This is the host asking to go back. The user's own Back goes through go() instead, and
  // start_navigation() has its `user` parameter to keep the two apart.
  HRESULT STDMETHODCALLTYPE GoBack() override;
  HRESULT STDMETHODCALLTYPE GoForward() override;
  HRESULT STDMETHODCALLTYPE GetDevToolsProtocolEventReceiver(LPCWSTR event_name,
                                                             IUnknown** receiver) override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE add_NewWindowRequested(IUnknown* handler,
                                                   EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_NewWindowRequested(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_DocumentTitleChanged(IUnknown* handler,
                                                     EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_DocumentTitleChanged(EventRegistrationToken token) override;
  // Gives the title last stored by set_document_title(), as a string the caller owns.
  HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR* title) override;
  HRESULT STDMETHODCALLTYPE AddHostObjectToScript(LPCWSTR name, VARIANT* object) override;
  HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR name) override;
  HRESULT STDMETHODCALLTYPE OpenDevToolsWindow() override;
  HRESULT STDMETHODCALLTYPE
  add_ContainsFullScreenElementChanged(IUnknown* handler, EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE
  remove_ContainsFullScreenElementChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE get_ContainsFullScreenElement(BOOL* contains) override;
  // Adding a handler is not enough to see requests. WebView2 raises this event only for a request
  // that a registered filter matches, so a host needs both this call and
  // AddWebResourceRequestedFilter.
  HRESULT STDMETHODCALLTYPE
  add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* handler,
                           EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_WebResourceRequested(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE
  AddWebResourceRequestedFilter(LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) override;
  // By the WebView2 contract a filter is removed by giving the same URI pattern and context it was
  // added with, because the add call returns no token.
  HRESULT STDMETHODCALLTYPE
  RemoveWebResourceRequestedFilter(LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) override;
  HRESULT STDMETHODCALLTYPE add_WindowCloseRequested(IUnknown* handler,
                                                     EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_WindowCloseRequested(EventRegistrationToken token) override;

  // ICoreWebView2_2
  HRESULT STDMETHODCALLTYPE add_WebResourceResponseReceived(IUnknown* handler,
                                                            EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE
  remove_WebResourceResponseReceived(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE
  NavigateWithWebResourceRequest(ICoreWebView2WebResourceRequest* request) override;
  HRESULT STDMETHODCALLTYPE add_DOMContentLoaded(IUnknown* handler,
                                                 EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_DOMContentLoaded(EventRegistrationToken token) override;
  // Interfaces for which no type is needed here are handed out as IUnknown. An out parameter of
  // this kind is a pointer of the same size, so the slot keeps its shape.
  HRESULT STDMETHODCALLTYPE get_CookieManager(IUnknown** cookie_manager) override;
  // By the COM rules the pointer handed out carries its own reference, which the caller releases.
  // The environment() accessor below differs: it gives a borrowed pointer.
  HRESULT STDMETHODCALLTYPE get_Environment(ICoreWebView2Environment** environment) override;

  // ICoreWebView2_3
  HRESULT STDMETHODCALLTYPE TrySuspend(IUnknown* handler) override;
  HRESULT STDMETHODCALLTYPE Resume() override;
  HRESULT STDMETHODCALLTYPE get_IsSuspended(BOOL* is_suspended) override;
  HRESULT STDMETHODCALLTYPE SetVirtualHostNameToFolderMapping(LPCWSTR host_name,
                                                              LPCWSTR folder_path,
                                                              int access_kind) override;
  HRESULT STDMETHODCALLTYPE ClearVirtualHostNameToFolderMapping(LPCWSTR host_name) override;

  // ICoreWebView2_4
  HRESULT STDMETHODCALLTYPE add_FrameCreated(ICoreWebView2FrameCreatedEventHandler* handler,
                                             EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_FrameCreated(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_DownloadStarting(IUnknown* handler,
                                                 EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_DownloadStarting(EventRegistrationToken token) override;

  // ICoreWebView2_5 to ICoreWebView2_14 (web_view_newer.cpp)
  HRESULT STDMETHODCALLTYPE add_ClientCertificateRequested(IUnknown* handler,
                                                           EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE
  remove_ClientCertificateRequested(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE OpenTaskManagerWindow() override;
  HRESULT STDMETHODCALLTYPE PrintToPdf(LPCWSTR path, IUnknown* settings,
                                       IUnknown* handler) override;
  HRESULT STDMETHODCALLTYPE add_IsMutedChanged(IUnknown* handler,
                                               EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_IsMutedChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE get_IsMuted(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsMuted(BOOL value) override;
  HRESULT STDMETHODCALLTYPE
  add_IsDocumentPlayingAudioChanged(IUnknown* handler, EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE
  remove_IsDocumentPlayingAudioChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE get_IsDocumentPlayingAudio(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE
  add_IsDefaultDownloadDialogOpenChanged(IUnknown* handler, EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE
  remove_IsDefaultDownloadDialogOpenChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE get_IsDefaultDownloadDialogOpen(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE OpenDefaultDownloadDialog() override;
  HRESULT STDMETHODCALLTYPE CloseDefaultDownloadDialog() override;
  // The enumerations of these newer slots are declared as int, which has the same size and is
  // passed in the same way, so the signature still fits the slot.
  HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogCornerAlignment(int* value) override;
  HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogCornerAlignment(int value) override;
  HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogMargin(POINT* value) override;
  HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogMargin(POINT value) override;
  HRESULT STDMETHODCALLTYPE
  add_BasicAuthenticationRequested(IUnknown* handler, EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE
  remove_BasicAuthenticationRequested(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethodForSession(LPCWSTR session_id,
                                                                 LPCWSTR method_name,
                                                                 LPCWSTR parameters_as_json,
                                                                 IUnknown* handler) override;
  // One of the few newer events that name their handler interface, like
  // ServerCertificateErrorDetected further down. Most of the others around them take IUnknown.
  HRESULT STDMETHODCALLTYPE
  add_ContextMenuRequested(ICoreWebView2ContextMenuRequestedEventHandler* handler,
                           EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_ContextMenuRequested(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_StatusBarTextChanged(IUnknown* handler,
                                                     EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_StatusBarTextChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE get_StatusBarText(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_Profile(IUnknown** value) override;
  HRESULT STDMETHODCALLTYPE add_ServerCertificateErrorDetected(
      ICoreWebView2ServerCertificateErrorDetectedEventHandler* handler,
      EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE
  remove_ServerCertificateErrorDetected(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE ClearServerCertificateErrorActions(IUnknown* handler) override;
  // From here on the slots belong to ICoreWebView2_15 up to ICoreWebView2_22. They are present
  // because the base class is ICoreWebView2_22. A host reaches them through that interface, since
  // kInterfaces has no entry for 15 to 21.
  HRESULT STDMETHODCALLTYPE add_FaviconChanged(IUnknown* handler,
                                               EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_FaviconChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE get_FaviconUri(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE GetFavicon(int format, IUnknown* handler) override;
  HRESULT STDMETHODCALLTYPE Print(IUnknown* settings, IUnknown* handler) override;
  HRESULT STDMETHODCALLTYPE ShowPrintUI(int kind) override;
  HRESULT STDMETHODCALLTYPE PrintToPdfStream(IUnknown* settings, IUnknown* handler) override;
  HRESULT STDMETHODCALLTYPE PostSharedBufferToScript(IUnknown* buffer, int access,
                                                     LPCWSTR json) override;
  HRESULT STDMETHODCALLTYPE add_LaunchingExternalUriScheme(IUnknown* handler,
                                                           EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE
  remove_LaunchingExternalUriScheme(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE get_MemoryUsageTargetLevel(int* level) override;
  HRESULT STDMETHODCALLTYPE put_MemoryUsageTargetLevel(int level) override;
  HRESULT STDMETHODCALLTYPE get_FrameId(UINT32* id) override;
  HRESULT STDMETHODCALLTYPE ExecuteScriptWithResult(LPCWSTR script, IUnknown* handler) override;
  // The kinds are bit flags, so one filter can cover several sources of a request, such as
  // documents and workers together. The older AddWebResourceRequestedFilter has no such parameter.
  HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilterWithRequestSourceKinds(
      LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context,
      COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS kinds) override;
  // The kinds are part of what identifies the filter, so they have to be given again along with
  // the URI and the context.
  HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilterWithRequestSourceKinds(
      LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context,
      COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS kinds) override;

  // For the play loop.
  HWND parent() const { return parent_; }
  // Worth asking before a step that raises an event: a host may close the controller from inside
  // one of its own handlers, between two steps of a play.
  bool closed() const { return closed_; }
  // The context and the kind come as plain integers, not as the enumerations the COM methods take.
  // The call is const, so asking leaves the filters as they are.
  bool has_filter_for(std::wstring_view uri, int context, unsigned int source_kind) const;
  void raise_resource_requested(WebResourceRequestedEventArgs* args);
  // The play's side works with narrow strings while the COM event arguments hand out wide ones, so
  // the texts have to be converted on the way.
  void raise_web_message(const std::string& source, const std::string& json);
  void create_frame(const std::string& name);
  // Gives a bare pointer although frames_ holds counted references. A caller that needs the frame
  // beyond destroy_frame() or close() should take a Ref of its own.
  Frame* find_frame(const std::string& name) const;
  void destroy_frame(const std::string& name);
  // Only stores the text. DocumentTitleChanged is not raised here, so a step that wants the event
  // has to call its handlers as well, after this call so that they read the new title.
  void set_document_title(std::wstring title) { document_title_ = std::move(title); }
  // The handlers of `event`, for the steps of page events (play_page_events.cpp), which know
  // each event's handler interface.
  std::vector<Ref<IUnknown>> handlers(std::string_view event) const { return events_.of(event); }
  // Borrowed: the pointer is good only while this web view holds its reference. The same goes for
  // settings().
  Environment* environment() const { return environment_.get(); }
  Settings* settings() const { return settings_.get(); }
  bool navigated() const { return navigated_; }
  std::size_t filter_count() const { return filters_.size(); }
  // Read together with scripts_answered(). With three scripts added, one without a handler, one
  // answered and one never answered, this gives 3 and scripts_answered() gives 2, so one host
  // callback is still open.
  int scripts_added() const { return scripts_added_; }
  // Scripts whose completion handler has been called (or that were added without one).
  int scripts_answered() const { return scripts_answered_; }
  // A reference to the member, not a copy. Its text changes when the source does, so copy it
  // before a navigation if the old address is needed afterwards.
  const std::wstring& source() const { return source_; }
  // The navigations and the back and forward list (history.hpp; web_view_history.cpp).
  // Raises NavigationStarting for a navigation to `uri` (for BACK_OR_FORWARD the entry `offset`
  // away); one that goes on takes its entry, and the request for its document is played when a
  // filter takes it. Gives whether it went on.
  bool start_navigation(const std::wstring& uri, NavigationKind kind, int offset, bool user,
                        std::string_view by);
  // A navigation to `uri` that went on: its entry, which is the web view's document now.
  void went_on(const std::wstring& uri, NavigationKind kind, int offset = 0);
  // The last navigation's document came (ContentLoading) or its load succeeded.
  void document_committed() { history_.committed(); }
  // The last navigation's load failed.
  void load_failed();
  // The user's Back or Forward by the runtime's own means (keys, mouse buttons, its menu).
  void go(int offset, std::string_view by);
  // Given as a request's new window; until the request's deferral is completed its new
  // contents are not set up, so nothing may navigate it or add scripts meant for them.
  void given_as_new_window() { awaiting_new_contents_ = true; }
  // The runtime navigates a web view given as a new window itself, once the request is
  // answered; the play loop does so here.
  void navigate_as_new_window(std::wstring uri);

  // The controller was closed: every handler is let go and no event is raised again.
  void close();

 private:
  void record_history(bool changed);
  // The id travels with the request because a handler may take a deferral and answer late, when
  // another navigation has already gone on.
  void request_document(const std::wstring& uri, UINT64 id);
  // Takes the URI and the id from the time of the request and not from source_ and
  // latest_navigation_, which may have moved on. If navigation 4 asked and navigation 5 went on
  // before the answer, the id is 4 and latest_navigation_ is 5, which shows that the answer
  // belongs to a document no longer wanted.
  void document_answered(WebResourceRequestedEventArgs& args, const std::wstring& uri, UINT64 id);

  HWND parent_;
  // Declared before the settings, handlers, filters and frames. Members are destroyed in reverse
  // order, so this reference is dropped after theirs and the environment outlives them unless it
  // is let go earlier.
  Ref<Environment> environment_;
  // The web view keeps its own reference, so a host that releases the pointer from get_Settings
  // does not destroy the object the play loop reads through settings().
  Ref<Settings> settings_;
  // A web view that has not navigated shows about:blank, so a host that reads the source early
  // gets this text and not an empty string.
  std::wstring source_ = L"about:blank";
  std::wstring document_title_;
  // Handlers are looked up by the event's name, so the name used when adding and the one passed to
  // handlers() must be spelled alike. That accessor returns a vector of counted references by
  // value: a handler that removes itself while the event is being raised neither disturbs the
  // caller's loop nor is destroyed during it.
  EventHandlers events_{"WebView"};
  // A vector does not merge equal entries, and filter_count() is simply its size.
  std::vector<ResourceFilter> filters_;
  // The counted references keep a frame alive between create_frame() and destroy_frame() even when
  // the host holds no pointer to it.
  std::vector<Ref<Frame>> frames_;
  int scripts_added_ = 0;
  int scripts_answered_ = 0;
  ScriptCompletion script_completion_;
  // Completion handlers of scripts that are never answered ("never"), let go at the close.
  std::vector<Held<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>>
      unanswered_scripts_;
  // False from the start, so a web view that was never given as a new window can navigate and take
  // scripts at once. given_as_new_window() turns it on.
  bool awaiting_new_contents_ = false;
  // Kept apart from source_: an entry is taken when a navigation goes on, and only later does
  // document_committed() or load_failed() tell how it ended.
  NavigationHistory history_;
  // Zero until a navigation has gone on. One that a handler cancels does not count: if 7 went on
  // and 8 was cancelled, this stays 7, and an answer for 7 still belongs to the current document.
  UINT64 latest_navigation_ = 0;  // the last top-level navigation that went on
  bool navigated_ = false;
  // Goes one way only, since no event may be raised after the close. Letting the handlers go at
  // that point matters for lifetime too: a handler often holds a reference to the web view, and
  // with the web view holding the handler neither count would reach zero.
  bool closed_ = false;
};

}  // namespace fake_webview2
