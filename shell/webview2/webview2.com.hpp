// Our own declarations of the WebView2 COM interfaces the client talks to, so that the Windows
// build needs no SDK header, import library or loader DLL.
//
// The tables follow the layout of WebView2 SDK 1.0.1108.44 (the first release SDK that has every
// interface below; ICoreWebView2Frame2 arrived in it). A released COM interface never changes,
// so a runtime of that version or any later one answers these tables as written. Each slot
// carries its index in the vtable (IUnknown's QueryInterface, AddRef and Release are 0, 1, 2).
// Parameters whose interface or struct we do not declare are passed as IUnknown* or void* of
// the same size, with the SDK's type named next to them; enums we do not declare travel as int,
// which is how the SDK's 32-bit enums are passed.
//
// Strings handed out by the runtime (every LPWSTR out parameter) are owned by the caller and
// freed with CoTaskMemFree.
#pragma once

#include <eventtoken.h>
#include <oaidl.h>
#include <objidl.h>
#include <unknwn.h>
#include <windows.h>

namespace shell::webview2 {

// MinGW-w64 declares EventRegistrationToken in <eventtoken.h> as the same 64-bit struct the
// runtime fills in; we use that one.
static_assert(sizeof(EventRegistrationToken) == 8);

// The browser version that SDK 1.0.1108.44 targets. Our environment options report it as
// TargetCompatibleBrowserVersion, so the runtime knows which API set we were written against.
inline constexpr wchar_t kSdkBrowserVersion[] = L"98.0.1108.44";

struct ICoreWebView2;
struct ICoreWebView2_2;
struct ICoreWebView2_3;
struct ICoreWebView2_4;
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler;
struct ICoreWebView2Controller;
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler;
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler;
struct ICoreWebView2Deferral;
struct ICoreWebView2Environment;
struct ICoreWebView2EnvironmentOptions;
struct ICoreWebView2ExecuteScriptCompletedHandler;
struct ICoreWebView2Frame;
struct ICoreWebView2Frame2;
struct ICoreWebView2FrameCreatedEventArgs;
struct ICoreWebView2FrameCreatedEventHandler;
struct ICoreWebView2FrameDestroyedEventHandler;
struct ICoreWebView2FrameWebMessageReceivedEventHandler;
struct ICoreWebView2PermissionRequestedEventHandler;
struct ICoreWebView2Settings;
struct ICoreWebView2WebMessageReceivedEventArgs;
struct ICoreWebView2WebMessageReceivedEventHandler;
struct ICoreWebView2WebResourceRequest;
struct ICoreWebView2WebResourceRequestedEventArgs;
struct ICoreWebView2WebResourceRequestedEventHandler;
struct ICoreWebView2WebResourceResponse;

// ---------------------------------------------------------------------------------------------
// Enums. The names are the SDK's so that code reads like the documentation.

// Which kinds of request a WebResourceRequested filter matches.
enum COREWEBVIEW2_WEB_RESOURCE_CONTEXT : int {
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL = 0,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT = 1,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_STYLESHEET = 2,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_IMAGE = 3,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_MEDIA = 4,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FONT = 5,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SCRIPT = 6,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_XML_HTTP_REQUEST = 7,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FETCH = 8,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_TEXT_TRACK = 9,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_EVENT_SOURCE = 10,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_WEBSOCKET = 11,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_MANIFEST = 12,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SIGNED_EXCHANGE = 13,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_PING = 14,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_CSP_VIOLATION_REPORT = 15,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_OTHER = 16,
};

// Why focus is moved into the web view: by the program, or by Tab / Shift+Tab.
enum COREWEBVIEW2_MOVE_FOCUS_REASON : int {
  COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC = 0,
  COREWEBVIEW2_MOVE_FOCUS_REASON_NEXT = 1,
  COREWEBVIEW2_MOVE_FOCUS_REASON_PREVIOUS = 2,
};

// Which process of the runtime failed. A runtime newer than the one we target may report a
// kind not listed here; treat any unknown value as a failure of unknown kind.
enum COREWEBVIEW2_PROCESS_FAILED_KIND : int {
  COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED = 0,
  COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED = 1,
  COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE = 2,
  COREWEBVIEW2_PROCESS_FAILED_KIND_FRAME_RENDER_PROCESS_EXITED = 3,
  COREWEBVIEW2_PROCESS_FAILED_KIND_UTILITY_PROCESS_EXITED = 4,
  COREWEBVIEW2_PROCESS_FAILED_KIND_SANDBOX_HELPER_PROCESS_EXITED = 5,
  COREWEBVIEW2_PROCESS_FAILED_KIND_GPU_PROCESS_EXITED = 6,
  COREWEBVIEW2_PROCESS_FAILED_KIND_PPAPI_PLUGIN_PROCESS_EXITED = 7,
  COREWEBVIEW2_PROCESS_FAILED_KIND_PPAPI_BROKER_PROCESS_EXITED = 8,
  COREWEBVIEW2_PROCESS_FAILED_KIND_UNKNOWN_PROCESS_EXITED = 9,
};

// ---------------------------------------------------------------------------------------------
// Environment creation.

// Receives the environment that CreateWebViewEnvironmentWithOptionsInternal creates. We
// implement it.
inline constexpr IID IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler = {
    0x4e8a3389, 0xc9d8, 0x4bd2, {0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d}};
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code,
                                           ICoreWebView2Environment* environment) = 0;  // 3
};

// The options the runtime reads while it creates the environment. We implement it.
inline constexpr IID IID_ICoreWebView2EnvironmentOptions = {
    0x2fde08a8, 0x1e9a, 0x4766, {0x8c, 0x05, 0x95, 0xa9, 0xce, 0xb9, 0xd1, 0xc5}};
struct ICoreWebView2EnvironmentOptions : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) = 0;      // 3
  virtual HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) = 0;      // 4
  virtual HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) = 0;                        // 5
  virtual HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) = 0;                        // 6
  virtual HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE
  get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE
  put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) = 0;  // 10
};

// The environment: the browser process that web views are created in.
inline constexpr IID IID_ICoreWebView2Environment = {
    0xb96d755e, 0x0319, 0x4e92, {0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc}};
struct ICoreWebView2Environment : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
      HWND parent_window,
      ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(
      IStream* content, int status_code, LPCWSTR reason_phrase, LPCWSTR headers,
      ICoreWebView2WebResourceResponse** response) = 0;                                  // 4
  virtual HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* version_info) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(
      IUnknown* event_handler,             // ICoreWebView2NewBrowserVersionAvailableEventHandler
      EventRegistrationToken* token) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE
  remove_NewBrowserVersionAvailable(EventRegistrationToken token) = 0;  // 7
};

// Receives the controller that CreateCoreWebView2Controller creates. We implement it.
inline constexpr IID IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler = {
    0x6c4819f3, 0xc9b7, 0x4260, {0x81, 0x27, 0xc9, 0xf5, 0xbd, 0xe7, 0xf6, 0x8c}};
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code,
                                           ICoreWebView2Controller* controller) = 0;  // 3
};

// ---------------------------------------------------------------------------------------------
// The controller and the web view.

// Owns the web view's window: its size, visibility and focus.
inline constexpr IID IID_ICoreWebView2Controller = {
    0x4d00c0d1, 0x9434, 0x4eb6, {0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f}};
struct ICoreWebView2Controller : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL* is_visible) = 0;      // 3
  virtual HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL is_visible) = 0;       // 4
  virtual HRESULT STDMETHODCALLTYPE get_Bounds(RECT* bounds) = 0;             // 5
  virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) = 0;              // 6
  virtual HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* zoom_factor) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE put_ZoomFactor(double zoom_factor) = 0;   // 8
  virtual HRESULT STDMETHODCALLTYPE
  add_ZoomFactorChanged(IUnknown* event_handler,  // ICoreWebView2ZoomFactorChangedEventHandler
                        EventRegistrationToken* token) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE
  remove_ZoomFactorChanged(EventRegistrationToken token) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT bounds,
                                                           double zoom_factor) = 0;        // 11
  virtual HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) = 0;  // 12
  virtual HRESULT STDMETHODCALLTYPE
  add_MoveFocusRequested(IUnknown* event_handler,  // ICoreWebView2MoveFocusRequestedEventHandler
                         EventRegistrationToken* token) = 0;  // 13
  virtual HRESULT STDMETHODCALLTYPE
  remove_MoveFocusRequested(EventRegistrationToken token) = 0;  // 14
  virtual HRESULT STDMETHODCALLTYPE
  add_GotFocus(IUnknown* event_handler,             // ICoreWebView2FocusChangedEventHandler
               EventRegistrationToken* token) = 0;  // 15
  virtual HRESULT STDMETHODCALLTYPE remove_GotFocus(EventRegistrationToken token) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE
  add_LostFocus(IUnknown* event_handler,             // ICoreWebView2FocusChangedEventHandler
                EventRegistrationToken* token) = 0;  // 17
  virtual HRESULT STDMETHODCALLTYPE remove_LostFocus(EventRegistrationToken token) = 0;  // 18
  virtual HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(
      IUnknown* event_handler,             // ICoreWebView2AcceleratorKeyPressedEventHandler
      EventRegistrationToken* token) = 0;  // 19
  virtual HRESULT STDMETHODCALLTYPE
  remove_AcceleratorKeyPressed(EventRegistrationToken token) = 0;                          // 20
  virtual HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND* parent_window) = 0;             // 21
  virtual HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND parent_window) = 0;              // 22
  virtual HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() = 0;               // 23
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;                                           // 24
  virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** core_web_view2) = 0;  // 25
};

// The web view itself: navigation, scripts, messages and resource requests.
inline constexpr IID IID_ICoreWebView2 = {
    0x76eceacb, 0x0462, 0x4d94, {0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e}};
struct ICoreWebView2 : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) = 0;                         // 4
  virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) = 0;                           // 5
  virtual HRESULT STDMETHODCALLTYPE NavigateToString(LPCWSTR html_content) = 0;          // 6
  virtual HRESULT STDMETHODCALLTYPE
  add_NavigationStarting(IUnknown* event_handler,  // ICoreWebView2NavigationStartingEventHandler
                         EventRegistrationToken* token) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE
  remove_NavigationStarting(EventRegistrationToken token) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE
  add_ContentLoading(IUnknown* event_handler,             // ICoreWebView2ContentLoadingEventHandler
                     EventRegistrationToken* token) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE remove_ContentLoading(EventRegistrationToken token) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE
  add_SourceChanged(IUnknown* event_handler,             // ICoreWebView2SourceChangedEventHandler
                    EventRegistrationToken* token) = 0;  // 11
  virtual HRESULT STDMETHODCALLTYPE remove_SourceChanged(EventRegistrationToken token) = 0;  // 12
  virtual HRESULT STDMETHODCALLTYPE
  add_HistoryChanged(IUnknown* event_handler,             // ICoreWebView2HistoryChangedEventHandler
                     EventRegistrationToken* token) = 0;  // 13
  virtual HRESULT STDMETHODCALLTYPE remove_HistoryChanged(EventRegistrationToken token) = 0;  // 14
  virtual HRESULT STDMETHODCALLTYPE
  add_NavigationCompleted(IUnknown* event_handler,  // ICoreWebView2NavigationCompletedEventHandler
                          EventRegistrationToken* token) = 0;  // 15
  virtual HRESULT STDMETHODCALLTYPE
  remove_NavigationCompleted(EventRegistrationToken token) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(
      IUnknown* event_handler,             // ICoreWebView2NavigationStartingEventHandler
      EventRegistrationToken* token) = 0;  // 17
  virtual HRESULT STDMETHODCALLTYPE
  remove_FrameNavigationStarting(EventRegistrationToken token) = 0;  // 18
  virtual HRESULT STDMETHODCALLTYPE add_FrameNavigationCompleted(
      IUnknown* event_handler,             // ICoreWebView2NavigationCompletedEventHandler
      EventRegistrationToken* token) = 0;  // 19
  virtual HRESULT STDMETHODCALLTYPE
  remove_FrameNavigationCompleted(EventRegistrationToken token) = 0;  // 20
  virtual HRESULT STDMETHODCALLTYPE
  add_ScriptDialogOpening(IUnknown* event_handler,  // ICoreWebView2ScriptDialogOpeningEventHandler
                          EventRegistrationToken* token) = 0;  // 21
  virtual HRESULT STDMETHODCALLTYPE
  remove_ScriptDialogOpening(EventRegistrationToken token) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE
  add_PermissionRequested(ICoreWebView2PermissionRequestedEventHandler* event_handler,
                          EventRegistrationToken* token) = 0;  // 23
  virtual HRESULT STDMETHODCALLTYPE
  remove_PermissionRequested(EventRegistrationToken token) = 0;  // 24
  virtual HRESULT STDMETHODCALLTYPE
  add_ProcessFailed(IUnknown* event_handler,             // ICoreWebView2ProcessFailedEventHandler
                    EventRegistrationToken* token) = 0;  // 25
  virtual HRESULT STDMETHODCALLTYPE remove_ProcessFailed(EventRegistrationToken token) = 0;  // 26
  virtual HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
      LPCWSTR java_script,
      ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) = 0;        // 27
  virtual HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) = 0;  // 28
  virtual HRESULT STDMETHODCALLTYPE ExecuteScript(
      LPCWSTR java_script, ICoreWebView2ExecuteScriptCompletedHandler* handler) = 0;  // 29
  virtual HRESULT STDMETHODCALLTYPE CapturePreview(
      int image_format,  // COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT
      IStream* image_stream,
      IUnknown* handler) = 0;  // 30, handler: ICoreWebView2CapturePreviewCompletedHandler
  virtual HRESULT STDMETHODCALLTYPE Reload() = 0;                                           // 31
  virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR web_message_as_json) = 0;  // 32
  virtual HRESULT STDMETHODCALLTYPE
  PostWebMessageAsString(LPCWSTR web_message_as_string) = 0;  // 33
  virtual HRESULT STDMETHODCALLTYPE
  add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler,
                         EventRegistrationToken* token) = 0;  // 34
  virtual HRESULT STDMETHODCALLTYPE
  remove_WebMessageReceived(EventRegistrationToken token) = 0;  // 35
  virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethod(
      LPCWSTR method_name, LPCWSTR parameters_as_json,
      IUnknown*
          handler) = 0;  // 36, handler: ICoreWebView2CallDevToolsProtocolMethodCompletedHandler
  virtual HRESULT STDMETHODCALLTYPE get_BrowserProcessId(UINT32* value) = 0;     // 37
  virtual HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL* can_go_back) = 0;        // 38
  virtual HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL* can_go_forward) = 0;  // 39
  virtual HRESULT STDMETHODCALLTYPE GoBack() = 0;                                // 40
  virtual HRESULT STDMETHODCALLTYPE GoForward() = 0;                             // 41
  virtual HRESULT STDMETHODCALLTYPE GetDevToolsProtocolEventReceiver(
      LPCWSTR event_name,
      IUnknown** receiver) = 0;  // 42, receiver: ICoreWebView2DevToolsProtocolEventReceiver
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;  // 43
  virtual HRESULT STDMETHODCALLTYPE
  add_NewWindowRequested(IUnknown* event_handler,  // ICoreWebView2NewWindowRequestedEventHandler
                         EventRegistrationToken* token) = 0;  // 44
  virtual HRESULT STDMETHODCALLTYPE
  remove_NewWindowRequested(EventRegistrationToken token) = 0;  // 45
  virtual HRESULT STDMETHODCALLTYPE add_DocumentTitleChanged(
      IUnknown* event_handler,             // ICoreWebView2DocumentTitleChangedEventHandler
      EventRegistrationToken* token) = 0;  // 46
  virtual HRESULT STDMETHODCALLTYPE
  remove_DocumentTitleChanged(EventRegistrationToken token) = 0;                               // 47
  virtual HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR* title) = 0;                      // 48
  virtual HRESULT STDMETHODCALLTYPE AddHostObjectToScript(LPCWSTR name, VARIANT* object) = 0;  // 49
  virtual HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR name) = 0;              // 50
  virtual HRESULT STDMETHODCALLTYPE OpenDevToolsWindow() = 0;                                  // 51
  virtual HRESULT STDMETHODCALLTYPE add_ContainsFullScreenElementChanged(
      IUnknown* event_handler,  // ICoreWebView2ContainsFullScreenElementChangedEventHandler
      EventRegistrationToken* token) = 0;  // 52
  virtual HRESULT STDMETHODCALLTYPE
  remove_ContainsFullScreenElementChanged(EventRegistrationToken token) = 0;  // 53
  virtual HRESULT STDMETHODCALLTYPE
  get_ContainsFullScreenElement(BOOL* contains_full_screen_element) = 0;  // 54
  virtual HRESULT STDMETHODCALLTYPE
  add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* event_handler,
                           EventRegistrationToken* token) = 0;  // 55
  virtual HRESULT STDMETHODCALLTYPE
  remove_WebResourceRequested(EventRegistrationToken token) = 0;  // 56
  virtual HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(
      LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT resource_context) = 0;  // 57
  virtual HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilter(
      LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT resource_context) = 0;  // 58
  virtual HRESULT STDMETHODCALLTYPE add_WindowCloseRequested(
      IUnknown* event_handler,             // ICoreWebView2WindowCloseRequestedEventHandler
      EventRegistrationToken* token) = 0;  // 59
  virtual HRESULT STDMETHODCALLTYPE
  remove_WindowCloseRequested(EventRegistrationToken token) = 0;  // 60
};

// Declared only so that ICoreWebView2_4 sits on the right slots.
inline constexpr IID IID_ICoreWebView2_2 = {
    0x9e8f0cf8, 0xe670, 0x4b5e, {0xb2, 0xbc, 0x73, 0xe0, 0x61, 0xe3, 0x18, 0x4c}};
struct ICoreWebView2_2 : public ICoreWebView2 {
  virtual HRESULT STDMETHODCALLTYPE add_WebResourceResponseReceived(
      IUnknown* event_handler,             // ICoreWebView2WebResourceResponseReceivedEventHandler
      EventRegistrationToken* token) = 0;  // 61
  virtual HRESULT STDMETHODCALLTYPE
  remove_WebResourceResponseReceived(EventRegistrationToken token) = 0;  // 62
  virtual HRESULT STDMETHODCALLTYPE
  NavigateWithWebResourceRequest(ICoreWebView2WebResourceRequest* request) = 0;  // 63
  virtual HRESULT STDMETHODCALLTYPE
  add_DOMContentLoaded(IUnknown* event_handler,  // ICoreWebView2DOMContentLoadedEventHandler
                       EventRegistrationToken* token) = 0;  // 64
  virtual HRESULT STDMETHODCALLTYPE
  remove_DOMContentLoaded(EventRegistrationToken token) = 0;  // 65
  virtual HRESULT STDMETHODCALLTYPE get_CookieManager(
      IUnknown** cookie_manager) = 0;  // 66, cookie_manager: ICoreWebView2CookieManager
  virtual HRESULT STDMETHODCALLTYPE
  get_Environment(ICoreWebView2Environment** environment) = 0;  // 67
};

// Declared only so that ICoreWebView2_4 sits on the right slots.
inline constexpr IID IID_ICoreWebView2_3 = {
    0xa0d6df20, 0x3b92, 0x416d, {0xaa, 0x0c, 0x43, 0x7a, 0x9c, 0x72, 0x78, 0x57}};
struct ICoreWebView2_3 : public ICoreWebView2_2 {
  virtual HRESULT STDMETHODCALLTYPE
  TrySuspend(IUnknown* handler) = 0;  // 68, handler: ICoreWebView2TrySuspendCompletedHandler
  virtual HRESULT STDMETHODCALLTYPE Resume() = 0;                             // 69
  virtual HRESULT STDMETHODCALLTYPE get_IsSuspended(BOOL* is_suspended) = 0;  // 70
  virtual HRESULT STDMETHODCALLTYPE SetVirtualHostNameToFolderMapping(
      LPCWSTR host_name, LPCWSTR folder_path,
      int access_kind) = 0;  // 71, access_kind: COREWEBVIEW2_HOST_RESOURCE_ACCESS_KIND
  virtual HRESULT STDMETHODCALLTYPE
  ClearVirtualHostNameToFolderMapping(LPCWSTR host_name) = 0;  // 72
};

// Frames and downloads.
inline constexpr IID IID_ICoreWebView2_4 = {
    0x20d02d59, 0x6df2, 0x42dc, {0xbd, 0x06, 0xf9, 0x8a, 0x69, 0x4b, 0x13, 0x02}};
struct ICoreWebView2_4 : public ICoreWebView2_3 {
  virtual HRESULT STDMETHODCALLTYPE
  add_FrameCreated(ICoreWebView2FrameCreatedEventHandler* event_handler,
                   EventRegistrationToken* token) = 0;                                      // 73
  virtual HRESULT STDMETHODCALLTYPE remove_FrameCreated(EventRegistrationToken token) = 0;  // 74
  virtual HRESULT STDMETHODCALLTYPE
  add_DownloadStarting(IUnknown* event_handler,  // ICoreWebView2DownloadStartingEventHandler
                       EventRegistrationToken* token) = 0;  // 75
  virtual HRESULT STDMETHODCALLTYPE
  remove_DownloadStarting(EventRegistrationToken token) = 0;  // 76
};

// The web view's settings; changes apply from the next top-level navigation.
inline constexpr IID IID_ICoreWebView2Settings = {
    0xe562e4f0, 0xd7fa, 0x43ac, {0x8d, 0x71, 0xc0, 0x51, 0x50, 0x49, 0x9f, 0x00}};
struct ICoreWebView2Settings : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_IsScriptEnabled(BOOL* is_script_enabled) = 0;           // 3
  virtual HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL is_script_enabled) = 0;            // 4
  virtual HRESULT STDMETHODCALLTYPE get_IsWebMessageEnabled(BOOL* is_web_message_enabled) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL is_web_message_enabled) = 0;   // 6
  virtual HRESULT STDMETHODCALLTYPE
  get_AreDefaultScriptDialogsEnabled(BOOL* are_default_script_dialogs_enabled) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE
  put_AreDefaultScriptDialogsEnabled(BOOL are_default_script_dialogs_enabled) = 0;            // 8
  virtual HRESULT STDMETHODCALLTYPE get_IsStatusBarEnabled(BOOL* is_status_bar_enabled) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL is_status_bar_enabled) = 0;   // 10
  virtual HRESULT STDMETHODCALLTYPE get_AreDevToolsEnabled(BOOL* are_dev_tools_enabled) = 0;  // 11
  virtual HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL are_dev_tools_enabled) = 0;   // 12
  virtual HRESULT STDMETHODCALLTYPE get_AreDefaultContextMenusEnabled(BOOL* enabled) = 0;     // 13
  virtual HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL enabled) = 0;      // 14
  virtual HRESULT STDMETHODCALLTYPE get_AreHostObjectsAllowed(BOOL* allowed) = 0;             // 15
  virtual HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL allowed) = 0;              // 16
  virtual HRESULT STDMETHODCALLTYPE get_IsZoomControlEnabled(BOOL* enabled) = 0;              // 17
  virtual HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL enabled) = 0;               // 18
  virtual HRESULT STDMETHODCALLTYPE get_IsBuiltInErrorPageEnabled(BOOL* enabled) = 0;         // 19
  virtual HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL enabled) = 0;          // 20
};

// ---------------------------------------------------------------------------------------------
// Resource requests: how the local origin's content reaches the web view.

// Receives WebResourceRequested. We implement it.
inline constexpr IID IID_ICoreWebView2WebResourceRequestedEventHandler = {
    0xab00b74c, 0x15f1, 0x4646, {0x80, 0xe8, 0xe7, 0x63, 0x41, 0xd2, 0x5d, 0x71}};
struct ICoreWebView2WebResourceRequestedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  Invoke(ICoreWebView2* sender,
         ICoreWebView2WebResourceRequestedEventArgs* args) = 0;  // 3
};

// One intercepted request and the place for our response.
inline constexpr IID IID_ICoreWebView2WebResourceRequestedEventArgs = {
    0x453e667f, 0x12c7, 0x49d4, {0xbe, 0x6d, 0xdd, 0xbe, 0x79, 0x56, 0xf5, 0x7a}};
struct ICoreWebView2WebResourceRequestedEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  get_Request(ICoreWebView2WebResourceRequest** request) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE
  get_Response(ICoreWebView2WebResourceResponse** response) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE
  put_Response(ICoreWebView2WebResourceResponse* response) = 0;                         // 5
  virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE
  get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context) = 0;  // 7
};

// The HTTP request of a WebResourceRequested event.
inline constexpr IID IID_ICoreWebView2WebResourceRequest = {
    0x97055cd4, 0x512c, 0x4264, {0x8b, 0x5f, 0xe3, 0xf4, 0x46, 0xce, 0xa6, 0xa5}};
struct ICoreWebView2WebResourceRequest : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;            // 3
  virtual HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR uri) = 0;            // 4
  virtual HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* method) = 0;      // 5
  virtual HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR method) = 0;      // 6
  virtual HRESULT STDMETHODCALLTYPE get_Content(IStream** content) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE put_Content(IStream* content) = 0;   // 8
  virtual HRESULT STDMETHODCALLTYPE
  get_Headers(IUnknown** headers) = 0;  // 9, headers: ICoreWebView2HttpRequestHeaders
};

// A response made with ICoreWebView2Environment::CreateWebResourceResponse. We only pass it on.
inline constexpr IID IID_ICoreWebView2WebResourceResponse = {
    0xaafcc94f, 0xfa27, 0x48fd, {0x97, 0xdf, 0x83, 0x0e, 0xf7, 0x5a, 0xae, 0xc9}};
struct ICoreWebView2WebResourceResponse : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Content(IStream** content) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE put_Content(IStream* content) = 0;   // 4
  virtual HRESULT STDMETHODCALLTYPE
  get_Headers(IUnknown** headers) = 0;  // 5, headers: ICoreWebView2HttpResponseHeaders
  virtual HRESULT STDMETHODCALLTYPE get_StatusCode(int* status_code) = 0;         // 6
  virtual HRESULT STDMETHODCALLTYPE put_StatusCode(int status_code) = 0;          // 7
  virtual HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR* reason_phrase) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR reason_phrase) = 0;  // 9
};

// Lets an event handler answer later; the runtime waits until Complete.
inline constexpr IID IID_ICoreWebView2Deferral = {
    0xc10e7f7b, 0xb585, 0x46f0, {0xa6, 0x23, 0x8b, 0xef, 0xbf, 0x3e, 0x4e, 0xe0}};
struct ICoreWebView2Deferral : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Complete() = 0;  // 3
};

// ---------------------------------------------------------------------------------------------
// Web messages and scripts.

// Receives WebMessageReceived of the top-level document. We implement it.
inline constexpr IID IID_ICoreWebView2WebMessageReceivedEventHandler = {
    0x57213f19, 0x00e6, 0x49fa, {0x8e, 0x07, 0x89, 0x8e, 0xa0, 0x1e, 0xcb, 0xd2}};
struct ICoreWebView2WebMessageReceivedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  Invoke(ICoreWebView2* sender,
         ICoreWebView2WebMessageReceivedEventArgs* args) = 0;  // 3
};

// One message a page posted with window.chrome.webview.postMessage.
inline constexpr IID IID_ICoreWebView2WebMessageReceivedEventArgs = {
    0x0f99a40c, 0xe962, 0x4207, {0x9e, 0x92, 0xe3, 0xd5, 0x42, 0xef, 0xf8, 0x49}};
struct ICoreWebView2WebMessageReceivedEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* source) = 0;                         // 3
  virtual HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* web_message_as_json) = 0;  // 4
  // Fails with E_INVALIDARG when the message is not a string.
  virtual HRESULT STDMETHODCALLTYPE
  TryGetWebMessageAsString(LPWSTR* web_message_as_string) = 0;  // 5
};

// Receives the id of a script added with AddScriptToExecuteOnDocumentCreated. We implement it.
inline constexpr IID IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler = {
    0xb99369f3, 0x9b11, 0x47b5, {0xbc, 0x6f, 0x8e, 0x78, 0x95, 0xfc, 0xea, 0x17}};
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code, LPCWSTR id) = 0;  // 3
};

// Receives the JSON result of ExecuteScript. We implement it.
inline constexpr IID IID_ICoreWebView2ExecuteScriptCompletedHandler = {
    0x49511172, 0xcc67, 0x4bca, {0x99, 0x23, 0x13, 0x71, 0x12, 0xf4, 0xc4, 0xcc}};
struct ICoreWebView2ExecuteScriptCompletedHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code,
                                           LPCWSTR result_object_as_json) = 0;  // 3
};

// ---------------------------------------------------------------------------------------------
// Frames.

// Receives FrameCreated. We implement it.
inline constexpr IID IID_ICoreWebView2FrameCreatedEventHandler = {
    0x38059770, 0x9baa, 0x11eb, {0xa8, 0xb3, 0x02, 0x42, 0xac, 0x13, 0x00, 0x03}};
struct ICoreWebView2FrameCreatedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                           ICoreWebView2FrameCreatedEventArgs* args) = 0;  // 3
};

inline constexpr IID IID_ICoreWebView2FrameCreatedEventArgs = {
    0x4d6e7b5e, 0x9baa, 0x11eb, {0xa8, 0xb3, 0x02, 0x42, 0xac, 0x13, 0x00, 0x03}};
struct ICoreWebView2FrameCreatedEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Frame(ICoreWebView2Frame** frame) = 0;  // 3
};

// A child frame of the top-level document.
inline constexpr IID IID_ICoreWebView2Frame = {
    0xf1131a5e, 0x9ba9, 0x11eb, {0xa8, 0xb3, 0x02, 0x42, 0xac, 0x13, 0x00, 0x03}};
struct ICoreWebView2Frame : public IUnknown {
  // The frame's window.name; still readable after the frame is destroyed.
  virtual HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* name) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE
  add_NameChanged(IUnknown* event_handler,             // ICoreWebView2FrameNameChangedEventHandler
                  EventRegistrationToken* token) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE remove_NameChanged(EventRegistrationToken token) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE AddHostObjectToScriptWithOrigins(LPCWSTR name, VARIANT* object,
                                                                     UINT32 origins_count,
                                                                     LPCWSTR* origins) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR name) = 0;            // 7
  virtual HRESULT STDMETHODCALLTYPE
  add_Destroyed(ICoreWebView2FrameDestroyedEventHandler* event_handler,
                EventRegistrationToken* token) = 0;                                      // 8
  virtual HRESULT STDMETHODCALLTYPE remove_Destroyed(EventRegistrationToken token) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE IsDestroyed(BOOL* destroyed) = 0;                    // 10
};

// A frame's navigation events, scripts and web messages.
inline constexpr IID IID_ICoreWebView2Frame2 = {
    0x7a6a5834, 0xd185, 0x4dbf, {0xb6, 0x3f, 0x4a, 0x9b, 0xc4, 0x31, 0x07, 0xd4}};
struct ICoreWebView2Frame2 : public ICoreWebView2Frame {
  virtual HRESULT STDMETHODCALLTYPE add_NavigationStarting(
      IUnknown* event_handler,             // ICoreWebView2FrameNavigationStartingEventHandler
      EventRegistrationToken* token) = 0;  // 11
  virtual HRESULT STDMETHODCALLTYPE
  remove_NavigationStarting(EventRegistrationToken token) = 0;  // 12
  virtual HRESULT STDMETHODCALLTYPE
  add_ContentLoading(IUnknown* event_handler,  // ICoreWebView2FrameContentLoadingEventHandler
                     EventRegistrationToken* token) = 0;                                      // 13
  virtual HRESULT STDMETHODCALLTYPE remove_ContentLoading(EventRegistrationToken token) = 0;  // 14
  virtual HRESULT STDMETHODCALLTYPE add_NavigationCompleted(
      IUnknown* event_handler,             // ICoreWebView2FrameNavigationCompletedEventHandler
      EventRegistrationToken* token) = 0;  // 15
  virtual HRESULT STDMETHODCALLTYPE
  remove_NavigationCompleted(EventRegistrationToken token) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE
  add_DOMContentLoaded(IUnknown* event_handler,  // ICoreWebView2FrameDOMContentLoadedEventHandler
                       EventRegistrationToken* token) = 0;  // 17
  virtual HRESULT STDMETHODCALLTYPE
  remove_DOMContentLoaded(EventRegistrationToken token) = 0;  // 18
  virtual HRESULT STDMETHODCALLTYPE ExecuteScript(
      LPCWSTR java_script, ICoreWebView2ExecuteScriptCompletedHandler* handler) = 0;        // 19
  virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR web_message_as_json) = 0;  // 20
  virtual HRESULT STDMETHODCALLTYPE
  PostWebMessageAsString(LPCWSTR web_message_as_string) = 0;  // 21
  virtual HRESULT STDMETHODCALLTYPE
  add_WebMessageReceived(ICoreWebView2FrameWebMessageReceivedEventHandler* handler,
                         EventRegistrationToken* token) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE
  remove_WebMessageReceived(EventRegistrationToken token) = 0;  // 23
};

// Receives WebMessageReceived of a frame. We implement it.
inline constexpr IID IID_ICoreWebView2FrameWebMessageReceivedEventHandler = {
    0xe371e005, 0x6d1d, 0x4517, {0x93, 0x4b, 0xa8, 0xf1, 0x62, 0x9c, 0x62, 0xa5}};
struct ICoreWebView2FrameWebMessageReceivedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  Invoke(ICoreWebView2Frame* sender,
         ICoreWebView2WebMessageReceivedEventArgs* args) = 0;  // 3
};

// Receives a frame's Destroyed. We implement it; the runtime passes no event args.
inline constexpr IID IID_ICoreWebView2FrameDestroyedEventHandler = {
    0x59dd7b4c, 0x9baa, 0x11eb, {0xa8, 0xb3, 0x02, 0x42, 0xac, 0x13, 0x00, 0x03}};
struct ICoreWebView2FrameDestroyedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2Frame* sender, IUnknown* args) = 0;  // 3
};

// ---------------------------------------------------------------------------------------------
// The runtime's own entry point.
//
// Microsoft's loader (WebView2Loader.dll) does not create the environment itself: it finds a
// runtime, loads the runtime's client DLL EBWebView\x64\EmbeddedBrowserWebView.dll (x86 and
// arm64 have their own folders) and calls this export of it. Microsoft does not document the
// export. What we declare rests on:
//   - jchv/OpenWebView2Loader, Source/WebView2Loader.cpp, a public reimplementation of the
//     loader that we read in full: __stdcall, HRESULT result, five parameters: a flag it always
//     passes as true; the runtime type, 0 for an installed runtime found through the release
//     channels and 1 for a browser executable folder (given as the argument, by the
//     WEBVIEW2_BROWSER_EXECUTABLE_FOLDER variable or by the BrowserExecutableFolder policy);
//     the user data folder; the environment options as IUnknown*; the completed handler.
//   - four further public declarations or calls of the export, seen only as short excerpts of
//     a code search (we did not examine their projects; some say they follow the loader
//     reimplementation above, so they are not independent of it): two declare (bool, runtime
//     type with installed = 0 and embedded = 1, PCWSTR, IUnknown*, handler), one declares
//     (int32, int32, PCWSTR, pointer, pointer), one calls it with (1, 0 or 1 for a fixed folder,
//     user data folder, options, handler).
// All five agree on the count, the order and the meaning of runtime type 0 and 1. They differ
// only in the first parameter's type: C++ bool in three, a 32-bit integer in one, untyped in
// the last. We declare it BOOL and pass TRUE: on x64 it travels in a register of which a bool
// callee reads the low byte, and on x86 every argument takes a 4-byte stack slot, so either
// reading sees 1 and the callee cleans up the same 20 bytes.
inline constexpr int kRuntimeTypeInstalled = 0;    // found through the release channels
inline constexpr int kRuntimeTypeFixedFolder = 1;  // a browser executable folder
using CreateWebViewEnvironmentWithOptionsInternalFn = HRESULT(STDMETHODCALLTYPE*)(
    BOOL always_true, int runtime_type, PCWSTR user_data_folder, IUnknown* environment_options,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler);

// =============================================================================================
// Navigation, new windows, downloads, process failures, keys and focus, and context menus. The
// tables follow the same rules as the ones above. Where an interface came later than the rest,
// its comment names the SDK that introduced it. ICoreWebView2_10, ICoreWebView2_11 and the
// context menu interfaces are newer than SDK 1.0.1108.44; all the others are in it. A runtime
// older than an interface's SDK answers E_NOINTERFACE when we query for it, and the client falls
// back.

struct ICoreWebView2AcceleratorKeyPressedEventArgs;
struct ICoreWebView2AcceleratorKeyPressedEventHandler;
struct ICoreWebView2BytesReceivedChangedEventHandler;
struct ICoreWebView2ContentLoadingEventArgs;
struct ICoreWebView2ContentLoadingEventHandler;
struct ICoreWebView2ContextMenuItem;
struct ICoreWebView2ContextMenuItemCollection;
struct ICoreWebView2ContextMenuRequestedEventArgs;
struct ICoreWebView2ContextMenuRequestedEventHandler;
struct ICoreWebView2ContextMenuTarget;
struct ICoreWebView2DocumentTitleChangedEventHandler;
struct ICoreWebView2DownloadOperation;
struct ICoreWebView2DownloadStartingEventArgs;
struct ICoreWebView2DownloadStartingEventHandler;
struct ICoreWebView2EstimatedEndTimeChangedEventHandler;
struct ICoreWebView2FocusChangedEventHandler;
struct ICoreWebView2MoveFocusRequestedEventArgs;
struct ICoreWebView2MoveFocusRequestedEventHandler;
struct ICoreWebView2NavigationCompletedEventArgs;
struct ICoreWebView2NavigationCompletedEventHandler;
struct ICoreWebView2NavigationStartingEventArgs;
struct ICoreWebView2NavigationStartingEventHandler;
struct ICoreWebView2NewWindowRequestedEventArgs;
struct ICoreWebView2NewWindowRequestedEventArgs2;
struct ICoreWebView2NewWindowRequestedEventHandler;
struct ICoreWebView2ProcessFailedEventArgs;
struct ICoreWebView2ProcessFailedEventArgs2;
struct ICoreWebView2ProcessFailedEventHandler;
struct ICoreWebView2Settings2;
struct ICoreWebView2Settings3;
struct ICoreWebView2SourceChangedEventArgs;
struct ICoreWebView2SourceChangedEventHandler;
struct ICoreWebView2StateChangedEventHandler;
struct ICoreWebView2WindowCloseRequestedEventHandler;
struct ICoreWebView2WindowFeatures;
struct ICoreWebView2ZoomFactorChangedEventHandler;
struct ICoreWebView2_5;
struct ICoreWebView2_6;
struct ICoreWebView2_7;
struct ICoreWebView2_8;
struct ICoreWebView2_9;
struct ICoreWebView2_10;
struct ICoreWebView2_11;

// ---------------------------------------------------------------------------------------------
// Navigation and page state.

// Why a navigation failed, as NavigationCompleted reports it. A runtime newer than the one we
// target may report a status not listed here; treat any unknown value like UNKNOWN.
enum COREWEBVIEW2_WEB_ERROR_STATUS : int {
  COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN = 0,
  COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT = 1,
  COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED = 2,
  COREWEBVIEW2_WEB_ERROR_STATUS_CLIENT_CERTIFICATE_CONTAINS_ERRORS = 3,
  COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_REVOKED = 4,
  COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID = 5,
  COREWEBVIEW2_WEB_ERROR_STATUS_SERVER_UNREACHABLE = 6,
  COREWEBVIEW2_WEB_ERROR_STATUS_TIMEOUT = 7,
  COREWEBVIEW2_WEB_ERROR_STATUS_ERROR_HTTP_INVALID_SERVER_RESPONSE = 8,
  COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED = 9,
  COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_RESET = 10,
  COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED = 11,
  COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT = 12,
  COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED = 13,
  // Also what a navigation we cancelled in NavigationStarting ends with.
  COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED = 14,
  COREWEBVIEW2_WEB_ERROR_STATUS_REDIRECT_FAILED = 15,
  COREWEBVIEW2_WEB_ERROR_STATUS_UNEXPECTED_ERROR = 16,
  COREWEBVIEW2_WEB_ERROR_STATUS_VALID_AUTHENTICATION_CREDENTIALS_REQUIRED = 17,
  COREWEBVIEW2_WEB_ERROR_STATUS_VALID_PROXY_AUTHENTICATION_REQUIRED = 18,
};

// Receives NavigationStarting and FrameNavigationStarting. We implement it.
inline constexpr IID IID_ICoreWebView2NavigationStartingEventHandler = {
    0x9adbe429, 0xf36d, 0x432b, {0x9d, 0xdc, 0xf8, 0x88, 0x1f, 0xbd, 0x76, 0xe3}};
struct ICoreWebView2NavigationStartingEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  Invoke(ICoreWebView2* sender,
         ICoreWebView2NavigationStartingEventArgs* args) = 0;  // 3
};

// A navigation about to start; setting Cancel stops it. Redirects raise the event again with
// the same navigation id.
inline constexpr IID IID_ICoreWebView2NavigationStartingEventArgs = {
    0x5b495469, 0xe119, 0x438a, {0x9b, 0x18, 0x76, 0x04, 0xf2, 0x5f, 0x2e, 0x49}};
struct ICoreWebView2NavigationStartingEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;                          // 3
  virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* is_user_initiated) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* is_redirected) = 0;         // 5
  virtual HRESULT STDMETHODCALLTYPE get_RequestHeaders(
      IUnknown** request_headers) = 0;  // 6, request_headers: ICoreWebView2HttpRequestHeaders
  virtual HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) = 0;                 // 7
  virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) = 0;                  // 8
  virtual HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* navigation_id) = 0;  // 9
};

// Receives NavigationCompleted and FrameNavigationCompleted. We implement it.
inline constexpr IID IID_ICoreWebView2NavigationCompletedEventHandler = {
    0xd33a35bf, 0x1c49, 0x4f98, {0x93, 0xab, 0x00, 0x6e, 0x05, 0x33, 0xfe, 0x1c}};
struct ICoreWebView2NavigationCompletedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  Invoke(ICoreWebView2* sender,
         ICoreWebView2NavigationCompletedEventArgs* args) = 0;  // 3
};

// How a navigation ended. IsSuccess is also FALSE for navigations that were cancelled or
// replaced by another one; WebErrorStatus tells those apart.
inline constexpr IID IID_ICoreWebView2NavigationCompletedEventArgs = {
    0x30d68b7d, 0x20d9, 0x4752, {0xa9, 0xca, 0xec, 0x84, 0x48, 0xfb, 0xb5, 0xc1}};
struct ICoreWebView2NavigationCompletedEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_IsSuccess(BOOL* is_success) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE
  get_WebErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* web_error_status) = 0;        // 4
  virtual HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* navigation_id) = 0;  // 5
};

// Receives ContentLoading: the new document starts loading, before any of its scripts run. We
// implement it.
inline constexpr IID IID_ICoreWebView2ContentLoadingEventHandler = {
    0x364471e7, 0xf2be, 0x4910, {0xbd, 0xba, 0xd7, 0x20, 0x77, 0xd5, 0x1c, 0x4b}};
struct ICoreWebView2ContentLoadingEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                           ICoreWebView2ContentLoadingEventArgs* args) = 0;  // 3
};

inline constexpr IID IID_ICoreWebView2ContentLoadingEventArgs = {
    0x0c8a1275, 0x9b6b, 0x4901, {0x87, 0xad, 0x70, 0xdf, 0x25, 0xba, 0xfa, 0x6e}};
struct ICoreWebView2ContentLoadingEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_IsErrorPage(BOOL* is_error_page) = 0;     // 3
  virtual HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* navigation_id) = 0;  // 4
};

// Receives SourceChanged: the top-level document's URI changed. We implement it.
inline constexpr IID IID_ICoreWebView2SourceChangedEventHandler = {
    0x3c067f9f, 0x5388, 0x4772, {0x8b, 0x48, 0x79, 0xf7, 0xef, 0x1a, 0xb3, 0x7c}};
struct ICoreWebView2SourceChangedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                           ICoreWebView2SourceChangedEventArgs* args) = 0;  // 3
};

// IsNewDocument is FALSE for a change within the same document (a fragment, pushState).
inline constexpr IID IID_ICoreWebView2SourceChangedEventArgs = {
    0x31e0e545, 0x1dba, 0x4266, {0x89, 0x14, 0xf6, 0x38, 0x48, 0xa1, 0xf7, 0xd7}};
struct ICoreWebView2SourceChangedEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_IsNewDocument(BOOL* is_new_document) = 0;  // 3
};

// Receives DocumentTitleChanged; read the title with ICoreWebView2::get_DocumentTitle. We
// implement it; the runtime passes no event args.
inline constexpr IID IID_ICoreWebView2DocumentTitleChangedEventHandler = {
    0xf5f2b923, 0x953e, 0x4042, {0x9f, 0x95, 0xf3, 0xa1, 0x18, 0xe1, 0xaf, 0xd4}};
struct ICoreWebView2DocumentTitleChangedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, IUnknown* args) = 0;  // 3
};

// ---------------------------------------------------------------------------------------------
// New windows.

// Receives NewWindowRequested (window.open, target=_blank and the like). We implement it.
inline constexpr IID IID_ICoreWebView2NewWindowRequestedEventHandler = {
    0xd4c185fe, 0xc81c, 0x4989, {0x97, 0xaf, 0x2d, 0x3f, 0xa7, 0xab, 0x56, 0x51}};
struct ICoreWebView2NewWindowRequestedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  Invoke(ICoreWebView2* sender,
         ICoreWebView2NewWindowRequestedEventArgs* args) = 0;  // 3
};

// A request for a new window. With neither NewWindow nor Handled set the runtime opens its own
// pop-up; with Handled set and no NewWindow no window opens at all.
inline constexpr IID IID_ICoreWebView2NewWindowRequestedEventArgs = {
    0x34acb11c, 0xfc37, 0x4418, {0x91, 0x32, 0xf9, 0xc2, 0x1d, 0x1e, 0xaf, 0xb9}};
struct ICoreWebView2NewWindowRequestedEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;                           // 3
  virtual HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2* new_window) = 0;       // 4
  virtual HRESULT STDMETHODCALLTYPE get_NewWindow(ICoreWebView2** new_window) = 0;      // 5
  virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;                      // 6
  virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) = 0;                     // 7
  virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* is_user_initiated) = 0;   // 8
  virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE
  get_WindowFeatures(ICoreWebView2WindowFeatures** value) = 0;  // 10
};

// The name given to window.open (empty when none was). SDK 1.0.992.28.
inline constexpr IID IID_ICoreWebView2NewWindowRequestedEventArgs2 = {
    0xbbc7baed, 0x74c6, 0x4c92, {0xb6, 0x3a, 0x7f, 0x5a, 0xea, 0xe0, 0x3d, 0xe3}};
struct ICoreWebView2NewWindowRequestedEventArgs2 : public ICoreWebView2NewWindowRequestedEventArgs {
  virtual HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* value) = 0;  // 11
};

// The features string of window.open, parsed. Left, Top, Height and Width count only when
// HasPosition or HasSize says so.
inline constexpr IID IID_ICoreWebView2WindowFeatures = {
    0x5eaf559f, 0xb46e, 0x4397, {0x88, 0x60, 0xe4, 0x22, 0xf2, 0x87, 0xff, 0x1e}};
struct ICoreWebView2WindowFeatures : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_HasPosition(BOOL* value) = 0;              // 3
  virtual HRESULT STDMETHODCALLTYPE get_HasSize(BOOL* value) = 0;                  // 4
  virtual HRESULT STDMETHODCALLTYPE get_Left(UINT32* value) = 0;                   // 5
  virtual HRESULT STDMETHODCALLTYPE get_Top(UINT32* value) = 0;                    // 6
  virtual HRESULT STDMETHODCALLTYPE get_Height(UINT32* value) = 0;                 // 7
  virtual HRESULT STDMETHODCALLTYPE get_Width(UINT32* value) = 0;                  // 8
  virtual HRESULT STDMETHODCALLTYPE get_ShouldDisplayMenuBar(BOOL* value) = 0;     // 9
  virtual HRESULT STDMETHODCALLTYPE get_ShouldDisplayStatus(BOOL* value) = 0;      // 10
  virtual HRESULT STDMETHODCALLTYPE get_ShouldDisplayToolbar(BOOL* value) = 0;     // 11
  virtual HRESULT STDMETHODCALLTYPE get_ShouldDisplayScrollBars(BOOL* value) = 0;  // 12
};

// Receives WindowCloseRequested (window.close from the page). We implement it; the runtime
// passes no event args.
inline constexpr IID IID_ICoreWebView2WindowCloseRequestedEventHandler = {
    0x5c19e9e0, 0x092f, 0x486b, {0xaf, 0xfa, 0xca, 0x82, 0x31, 0x91, 0x30, 0x39}};
struct ICoreWebView2WindowCloseRequestedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, IUnknown* args) = 0;  // 3
};

// ---------------------------------------------------------------------------------------------
// Downloads.

enum COREWEBVIEW2_DOWNLOAD_STATE : int {
  COREWEBVIEW2_DOWNLOAD_STATE_IN_PROGRESS = 0,
  // InterruptReason says why; CanResume says whether Resume may pick it up again.
  COREWEBVIEW2_DOWNLOAD_STATE_INTERRUPTED = 1,
  COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED = 2,
};

// Why a download was interrupted. A runtime newer than the one we target may report a reason
// not listed here.
enum COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON : int {
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_NONE = 0,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_FAILED = 1,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_ACCESS_DENIED = 2,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_NO_SPACE = 3,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_NAME_TOO_LONG = 4,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_TOO_LARGE = 5,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_MALICIOUS = 6,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_TRANSIENT_ERROR = 7,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_BLOCKED_BY_POLICY = 8,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_SECURITY_CHECK_FAILED = 9,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_TOO_SHORT = 10,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_HASH_MISMATCH = 11,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_NETWORK_FAILED = 12,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_NETWORK_TIMEOUT = 13,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_NETWORK_DISCONNECTED = 14,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_NETWORK_SERVER_DOWN = 15,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_NETWORK_INVALID_REQUEST = 16,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_SERVER_FAILED = 17,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_SERVER_NO_RANGE = 18,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_SERVER_BAD_CONTENT = 19,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_SERVER_UNAUTHORIZED = 20,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_SERVER_CERTIFICATE_PROBLEM = 21,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_SERVER_FORBIDDEN = 22,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_SERVER_UNEXPECTED_RESPONSE = 23,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_SERVER_CONTENT_LENGTH_MISMATCH = 24,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_SERVER_CROSS_ORIGIN_REDIRECT = 25,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_USER_CANCELED = 26,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_USER_SHUTDOWN = 27,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_USER_PAUSED = 28,
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_DOWNLOAD_PROCESS_CRASHED = 29,
};

// Receives ICoreWebView2_4's DownloadStarting. We implement it.
inline constexpr IID IID_ICoreWebView2DownloadStartingEventHandler = {
    0xefedc989, 0xc396, 0x41ca, {0x83, 0xf7, 0x07, 0xf8, 0x45, 0xa5, 0x57, 0x24}};
struct ICoreWebView2DownloadStartingEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                           ICoreWebView2DownloadStartingEventArgs* args) = 0;  // 3
};

// A download that has begun. Cancel drops it without any dialog; Handled hides the runtime's
// download dialog; ResultFilePath, if set, must be an absolute path with the file name.
inline constexpr IID IID_ICoreWebView2DownloadStartingEventArgs = {
    0xe99bbe21, 0x43e9, 0x4544, {0xa7, 0x32, 0x28, 0x27, 0x64, 0xea, 0xfa, 0x60}};
struct ICoreWebView2DownloadStartingEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  get_DownloadOperation(ICoreWebView2DownloadOperation** download_operation) = 0;       // 3
  virtual HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) = 0;                       // 4
  virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) = 0;                        // 5
  virtual HRESULT STDMETHODCALLTYPE get_ResultFilePath(LPWSTR* result_file_path) = 0;   // 6
  virtual HRESULT STDMETHODCALLTYPE put_ResultFilePath(LPCWSTR result_file_path) = 0;   // 7
  virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) = 0;                     // 8
  virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;                      // 9
  virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) = 0;  // 10
};

// One download: its progress, its state and the means to cancel, pause and resume it.
// TotalBytesToReceive is -1 when the server sent no Content-Length.
inline constexpr IID IID_ICoreWebView2DownloadOperation = {
    0x3d6b6cf2, 0xafe1, 0x44c7, {0xa9, 0x95, 0xc6, 0x51, 0x17, 0x71, 0x43, 0x36}};
struct ICoreWebView2DownloadOperation : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  add_BytesReceivedChanged(ICoreWebView2BytesReceivedChangedEventHandler* event_handler,
                           EventRegistrationToken* token) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE
  remove_BytesReceivedChanged(EventRegistrationToken token) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE
  add_EstimatedEndTimeChanged(ICoreWebView2EstimatedEndTimeChangedEventHandler* event_handler,
                              EventRegistrationToken* token) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE
  remove_EstimatedEndTimeChanged(EventRegistrationToken token) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE
  add_StateChanged(ICoreWebView2StateChangedEventHandler* event_handler,
                   EventRegistrationToken* token) = 0;                                        // 7
  virtual HRESULT STDMETHODCALLTYPE remove_StateChanged(EventRegistrationToken token) = 0;    // 8
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;                                 // 9
  virtual HRESULT STDMETHODCALLTYPE get_ContentDisposition(LPWSTR* content_disposition) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE get_MimeType(LPWSTR* mime_type) = 0;                      // 11
  virtual HRESULT STDMETHODCALLTYPE
  get_TotalBytesToReceive(INT64* total_bytes_to_receive) = 0;                      // 12
  virtual HRESULT STDMETHODCALLTYPE get_BytesReceived(INT64* bytes_received) = 0;  // 13
  // An ISO 8601 date and time.
  virtual HRESULT STDMETHODCALLTYPE get_EstimatedEndTime(LPWSTR* estimated_end_time) = 0;  // 14
  virtual HRESULT STDMETHODCALLTYPE get_ResultFilePath(LPWSTR* result_file_path) = 0;      // 15
  virtual HRESULT STDMETHODCALLTYPE
  get_State(COREWEBVIEW2_DOWNLOAD_STATE* download_state) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE
  get_InterruptReason(COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON* interrupt_reason) = 0;  // 17
  virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;                                     // 18
  virtual HRESULT STDMETHODCALLTYPE Pause() = 0;                                      // 19
  virtual HRESULT STDMETHODCALLTYPE Resume() = 0;                                     // 20
  virtual HRESULT STDMETHODCALLTYPE get_CanResume(BOOL* can_resume) = 0;              // 21
};

// Receives a download's BytesReceivedChanged. We implement it; the runtime passes no event
// args.
inline constexpr IID IID_ICoreWebView2BytesReceivedChangedEventHandler = {
    0x828e8ab6, 0xd94c, 0x4264, {0x9c, 0xef, 0x52, 0x17, 0x17, 0x0d, 0x62, 0x51}};
struct ICoreWebView2BytesReceivedChangedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2DownloadOperation* sender,
                                           IUnknown* args) = 0;  // 3
};

// Receives a download's EstimatedEndTimeChanged. We implement it; the runtime passes no event
// args.
inline constexpr IID IID_ICoreWebView2EstimatedEndTimeChangedEventHandler = {
    0x28f0d425, 0x93fe, 0x4e63, {0x9f, 0x8d, 0x2a, 0xee, 0xc6, 0xd3, 0xba, 0x1e}};
struct ICoreWebView2EstimatedEndTimeChangedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2DownloadOperation* sender,
                                           IUnknown* args) = 0;  // 3
};

// Receives a download's StateChanged. We implement it; the runtime passes no event args.
inline constexpr IID IID_ICoreWebView2StateChangedEventHandler = {
    0x81336594, 0x7ede, 0x4ba9, {0xbf, 0x71, 0xac, 0xf0, 0xa9, 0x5b, 0x58, 0xdd}};
struct ICoreWebView2StateChangedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2DownloadOperation* sender,
                                           IUnknown* args) = 0;  // 3
};

// ---------------------------------------------------------------------------------------------
// Process failures.

// Why a runtime process failed, next to COREWEBVIEW2_PROCESS_FAILED_KIND above. A runtime newer
// than the one we target may report a reason not listed here; treat any unknown value like
// UNEXPECTED.
enum COREWEBVIEW2_PROCESS_FAILED_REASON : int {
  COREWEBVIEW2_PROCESS_FAILED_REASON_UNEXPECTED = 0,
  COREWEBVIEW2_PROCESS_FAILED_REASON_UNRESPONSIVE = 1,
  COREWEBVIEW2_PROCESS_FAILED_REASON_TERMINATED = 2,
  COREWEBVIEW2_PROCESS_FAILED_REASON_CRASHED = 3,
  COREWEBVIEW2_PROCESS_FAILED_REASON_LAUNCH_FAILED = 4,
  COREWEBVIEW2_PROCESS_FAILED_REASON_OUT_OF_MEMORY = 5,
  // Never reported; kept so that the values stay those of the runtime.
  COREWEBVIEW2_PROCESS_FAILED_REASON_PROFILE_DELETED = 6,
};

// Receives ProcessFailed. We implement it.
inline constexpr IID IID_ICoreWebView2ProcessFailedEventHandler = {
    0x79e0aea4, 0x990b, 0x42d9, {0xaa, 0x1d, 0x0f, 0xcc, 0x2e, 0x5b, 0xc7, 0xf1}};
struct ICoreWebView2ProcessFailedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                           ICoreWebView2ProcessFailedEventArgs* args) = 0;  // 3
};

inline constexpr IID IID_ICoreWebView2ProcessFailedEventArgs = {
    0x8155a9a4, 0x1474, 0x4a86, {0x8c, 0xae, 0x15, 0x1b, 0x0f, 0xa6, 0xb8, 0xca}};
struct ICoreWebView2ProcessFailedEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* value) = 0;  // 3
};

// The details of a failure. ExitCode is STILL_ACTIVE (259) for an unresponsive renderer;
// FrameInfosForFailedProcess is null unless a frame-only renderer exited. SDK 1.0.818.41.
inline constexpr IID IID_ICoreWebView2ProcessFailedEventArgs2 = {
    0x4dab9422, 0x46fa, 0x4c3e, {0xa5, 0xd2, 0x41, 0xd2, 0x07, 0x1d, 0x36, 0x80}};
struct ICoreWebView2ProcessFailedEventArgs2 : public ICoreWebView2ProcessFailedEventArgs {
  virtual HRESULT STDMETHODCALLTYPE
  get_Reason(COREWEBVIEW2_PROCESS_FAILED_REASON* reason) = 0;                                 // 4
  virtual HRESULT STDMETHODCALLTYPE get_ExitCode(int* exit_code) = 0;                         // 5
  virtual HRESULT STDMETHODCALLTYPE get_ProcessDescription(LPWSTR* process_description) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE get_FrameInfosForFailedProcess(
      IUnknown** frames) = 0;  // 7, frames: ICoreWebView2FrameInfoCollection
};

// ---------------------------------------------------------------------------------------------
// Keys, focus and zoom.

// The window message behind an AcceleratorKeyPressed event.
enum COREWEBVIEW2_KEY_EVENT_KIND : int {
  COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN = 0,         // WM_KEYDOWN
  COREWEBVIEW2_KEY_EVENT_KIND_KEY_UP = 1,           // WM_KEYUP
  COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN = 2,  // WM_SYSKEYDOWN
  COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_UP = 3,    // WM_SYSKEYUP
};

// The fields packed into a key message's LPARAM, unpacked. The runtime returns it by value
// through get_PhysicalKeyStatus, so the layout must be exactly this.
struct COREWEBVIEW2_PHYSICAL_KEY_STATUS {
  UINT32 RepeatCount;
  UINT32 ScanCode;
  BOOL IsExtendedKey;
  BOOL IsMenuKeyDown;
  BOOL WasKeyDown;
  BOOL IsKeyReleased;
};
static_assert(sizeof(COREWEBVIEW2_PHYSICAL_KEY_STATUS) == 24);

// Receives the controller's AcceleratorKeyPressed. We implement it. In a windowed web view the
// browser process waits for the handler, so it must return quickly.
inline constexpr IID IID_ICoreWebView2AcceleratorKeyPressedEventHandler = {
    0xb29c7e28, 0xfa79, 0x41a8, {0x8e, 0x44, 0x65, 0x81, 0x1c, 0x76, 0xdc, 0xb2}};
struct ICoreWebView2AcceleratorKeyPressedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  Invoke(ICoreWebView2Controller* sender,
         ICoreWebView2AcceleratorKeyPressedEventArgs* args) = 0;  // 3
};

// A key that the page will not see as text: Ctrl or Alt held, Escape, or a key without a
// character. Handled keeps the web view from acting on it.
inline constexpr IID IID_ICoreWebView2AcceleratorKeyPressedEventArgs = {
    0x9f760f8a, 0xfb79, 0x42be, {0x99, 0x90, 0x7b, 0x56, 0x90, 0x0f, 0xa9, 0xc7}};
struct ICoreWebView2AcceleratorKeyPressedEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  get_KeyEventKind(COREWEBVIEW2_KEY_EVENT_KIND* key_event_kind) = 0;        // 3
  virtual HRESULT STDMETHODCALLTYPE get_VirtualKey(UINT* virtual_key) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE get_KeyEventLParam(INT* l_param) = 0;   // 5
  virtual HRESULT STDMETHODCALLTYPE
  get_PhysicalKeyStatus(COREWEBVIEW2_PHYSICAL_KEY_STATUS* physical_key_status) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) = 0;                  // 7
  virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;                   // 8
};

// Receives the controller's ZoomFactorChanged. We implement it; the runtime passes no event
// args.
inline constexpr IID IID_ICoreWebView2ZoomFactorChangedEventHandler = {
    0xb52d71d6, 0xc4df, 0x4543, {0xa9, 0x0c, 0x64, 0xa3, 0xe6, 0x0f, 0x38, 0xcb}};
struct ICoreWebView2ZoomFactorChangedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2Controller* sender,
                                           IUnknown* args) = 0;  // 3
};

// Receives the controller's MoveFocusRequested: Tab or Shift+Tab leaves the page. We implement
// it.
inline constexpr IID IID_ICoreWebView2MoveFocusRequestedEventHandler = {
    0x69035451, 0x6dc7, 0x4cb8, {0x9b, 0xce, 0xb2, 0xbd, 0x70, 0xad, 0x28, 0x9f}};
struct ICoreWebView2MoveFocusRequestedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  Invoke(ICoreWebView2Controller* sender,
         ICoreWebView2MoveFocusRequestedEventArgs* args) = 0;  // 3
};

// Set Handled once we moved the focus ourselves; otherwise the runtime looks for the next tab
// stop among our windows.
inline constexpr IID IID_ICoreWebView2MoveFocusRequestedEventArgs = {
    0x2d6aa13b, 0x3839, 0x4a15, {0x92, 0xfc, 0xd8, 0x8b, 0x3c, 0x0d, 0x9c, 0x9d}};
struct ICoreWebView2MoveFocusRequestedEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Reason(COREWEBVIEW2_MOVE_FOCUS_REASON* reason) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* value) = 0;                            // 4
  virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) = 0;                             // 5
};

// Receives the controller's GotFocus and LostFocus. We implement it; the runtime passes no
// event args.
inline constexpr IID IID_ICoreWebView2FocusChangedEventHandler = {
    0x05ea24bd, 0x6452, 0x4926, {0x90, 0x14, 0x4b, 0x82, 0xb4, 0x98, 0x13, 0x5d}};
struct ICoreWebView2FocusChangedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2Controller* sender,
                                           IUnknown* args) = 0;  // 3
};

// The user agent. Setting an empty string leaves it unchanged. SDK 1.0.864.35 at the latest (it is
// the base of ICoreWebView2Settings3).
inline constexpr IID IID_ICoreWebView2Settings2 = {
    0xee9a0f68, 0xf46c, 0x4e32, {0xac, 0x23, 0xef, 0x8c, 0xac, 0x22, 0x4d, 0x2a}};
struct ICoreWebView2Settings2 : public ICoreWebView2Settings {
  virtual HRESULT STDMETHODCALLTYPE get_UserAgent(LPWSTR* value) = 0;  // 21
  virtual HRESULT STDMETHODCALLTYPE put_UserAgent(LPCWSTR value) = 0;  // 22
};

// FALSE turns off the browser's own shortcuts (find, print, reload, zoom, DevTools, ...) but
// not those of editing and scrolling; AcceleratorKeyPressed is raised either way.
// SDK 1.0.864.35.
inline constexpr IID IID_ICoreWebView2Settings3 = {
    0xfdb5ab74, 0xaf33, 0x4854, {0x84, 0xf0, 0x0a, 0x63, 0x1d, 0xeb, 0x5e, 0xba}};
struct ICoreWebView2Settings3 : public ICoreWebView2Settings2 {
  virtual HRESULT STDMETHODCALLTYPE get_AreBrowserAcceleratorKeysEnabled(BOOL* value) = 0;  // 23
  virtual HRESULT STDMETHODCALLTYPE put_AreBrowserAcceleratorKeysEnabled(BOOL value) = 0;   // 24
};

// ---------------------------------------------------------------------------------------------
// Context menus, on ICoreWebView2_11 (SDK 1.0.1185.39).
//
// ICoreWebView2_5 to ICoreWebView2_10 are declared only so that ICoreWebView2_11 sits on the
// right slots; every slot is there, with IUnknown* and int for what we do not use. The SDK that
// introduced each is named above it.

// SDK 1.0.961.33.
inline constexpr IID IID_ICoreWebView2_5 = {
    0xbedb11b8, 0xd63c, 0x11eb, {0xb8, 0xbc, 0x02, 0x42, 0xac, 0x13, 0x00, 0x03}};
struct ICoreWebView2_5 : public ICoreWebView2_4 {
  virtual HRESULT STDMETHODCALLTYPE add_ClientCertificateRequested(
      IUnknown* event_handler,             // ICoreWebView2ClientCertificateRequestedEventHandler
      EventRegistrationToken* token) = 0;  // 77
  virtual HRESULT STDMETHODCALLTYPE
  remove_ClientCertificateRequested(EventRegistrationToken token) = 0;  // 78
};

// SDK 1.0.992.28.
inline constexpr IID IID_ICoreWebView2_6 = {
    0x499aadac, 0xd92c, 0x4589, {0x8a, 0x75, 0x11, 0x1b, 0xfc, 0x16, 0x77, 0x95}};
struct ICoreWebView2_6 : public ICoreWebView2_5 {
  virtual HRESULT STDMETHODCALLTYPE OpenTaskManagerWindow() = 0;  // 79
};

// SDK 1.0.1020.30.
inline constexpr IID IID_ICoreWebView2_7 = {
    0x79c24d83, 0x09a3, 0x45ae, {0x94, 0x18, 0x48, 0x7f, 0x32, 0xa5, 0x87, 0x40}};
struct ICoreWebView2_7 : public ICoreWebView2_6 {
  virtual HRESULT STDMETHODCALLTYPE
  PrintToPdf(LPCWSTR result_file_path,
             IUnknown* print_settings,  // ICoreWebView2PrintSettings
             IUnknown* handler) = 0;    // 80, handler: ICoreWebView2PrintToPdfCompletedHandler
};

// SDK 1.0.1072.54.
inline constexpr IID IID_ICoreWebView2_8 = {
    0xe9632730, 0x6e1e, 0x43ab, {0xb7, 0xb8, 0x7b, 0x2c, 0x9e, 0x62, 0xe0, 0x94}};
struct ICoreWebView2_8 : public ICoreWebView2_7 {
  virtual HRESULT STDMETHODCALLTYPE
  add_IsMutedChanged(IUnknown* event_handler,             // ICoreWebView2IsMutedChangedEventHandler
                     EventRegistrationToken* token) = 0;  // 81
  virtual HRESULT STDMETHODCALLTYPE remove_IsMutedChanged(EventRegistrationToken token) = 0;  // 82
  virtual HRESULT STDMETHODCALLTYPE get_IsMuted(BOOL* value) = 0;                             // 83
  virtual HRESULT STDMETHODCALLTYPE put_IsMuted(BOOL value) = 0;                              // 84
  virtual HRESULT STDMETHODCALLTYPE add_IsDocumentPlayingAudioChanged(
      IUnknown* event_handler,             // ICoreWebView2IsDocumentPlayingAudioChangedEventHandler
      EventRegistrationToken* token) = 0;  // 85
  virtual HRESULT STDMETHODCALLTYPE
  remove_IsDocumentPlayingAudioChanged(EventRegistrationToken token) = 0;         // 86
  virtual HRESULT STDMETHODCALLTYPE get_IsDocumentPlayingAudio(BOOL* value) = 0;  // 87
};

// SDK 1.0.1072.54.
inline constexpr IID IID_ICoreWebView2_9 = {
    0x4d7b2eab, 0x9fdc, 0x468d, {0xb9, 0x98, 0xa9, 0x26, 0x0b, 0x5e, 0xd6, 0x51}};
struct ICoreWebView2_9 : public ICoreWebView2_8 {
  virtual HRESULT STDMETHODCALLTYPE add_IsDefaultDownloadDialogOpenChanged(
      IUnknown* handler,  // ICoreWebView2IsDefaultDownloadDialogOpenChangedEventHandler
      EventRegistrationToken* token) = 0;  // 88
  virtual HRESULT STDMETHODCALLTYPE
  remove_IsDefaultDownloadDialogOpenChanged(EventRegistrationToken token) = 0;         // 89
  virtual HRESULT STDMETHODCALLTYPE get_IsDefaultDownloadDialogOpen(BOOL* value) = 0;  // 90
  virtual HRESULT STDMETHODCALLTYPE OpenDefaultDownloadDialog() = 0;                   // 91
  virtual HRESULT STDMETHODCALLTYPE CloseDefaultDownloadDialog() = 0;                  // 92
  virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogCornerAlignment(
      int* value) = 0;  // 93, value: COREWEBVIEW2_DEFAULT_DOWNLOAD_DIALOG_CORNER_ALIGNMENT
  virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogCornerAlignment(
      int value) = 0;  // 94, value: COREWEBVIEW2_DEFAULT_DOWNLOAD_DIALOG_CORNER_ALIGNMENT
  virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogMargin(POINT* value) = 0;  // 95
  virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogMargin(POINT value) = 0;   // 96
};

// SDK 1.0.1150.38.
inline constexpr IID IID_ICoreWebView2_10 = {
    0xb1690564, 0x6f5a, 0x4983, {0x8e, 0x48, 0x31, 0xd1, 0x14, 0x3f, 0xec, 0xdb}};
struct ICoreWebView2_10 : public ICoreWebView2_9 {
  virtual HRESULT STDMETHODCALLTYPE add_BasicAuthenticationRequested(
      IUnknown* event_handler,             // ICoreWebView2BasicAuthenticationRequestedEventHandler
      EventRegistrationToken* token) = 0;  // 97
  virtual HRESULT STDMETHODCALLTYPE
  remove_BasicAuthenticationRequested(EventRegistrationToken token) = 0;  // 98
};

// DevTools calls for a given session, and ContextMenuRequested. SDK 1.0.1185.39.
inline constexpr IID IID_ICoreWebView2_11 = {
    0x0be78e56, 0xc193, 0x4051, {0xb9, 0x43, 0x23, 0xb4, 0x60, 0xc0, 0x8b, 0xdb}};
struct ICoreWebView2_11 : public ICoreWebView2_10 {
  // A null or empty session_id means the top page's own session.
  virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethodForSession(
      LPCWSTR session_id, LPCWSTR method_name, LPCWSTR parameters_as_json,
      IUnknown*
          handler) = 0;  // 99, handler: ICoreWebView2CallDevToolsProtocolMethodCompletedHandler
  virtual HRESULT STDMETHODCALLTYPE
  add_ContextMenuRequested(ICoreWebView2ContextMenuRequestedEventHandler* event_handler,
                           EventRegistrationToken* token) = 0;  // 100
  virtual HRESULT STDMETHODCALLTYPE
  remove_ContextMenuRequested(EventRegistrationToken token) = 0;  // 101
};

// What a context menu item is. SDK 1.0.1185.39.
enum COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND : int {
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_COMMAND = 0,
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_CHECK_BOX = 1,  // IsChecked holds its state
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_RADIO = 2,      // IsChecked holds its state
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SEPARATOR = 3,
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SUBMENU = 4,  // Children holds its items
};

// What the user opened the context menu on: the element under the pointer, even within a
// larger selection. SDK 1.0.1185.39.
enum COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND : int {
  COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_PAGE = 0,
  COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_IMAGE = 1,
  COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_SELECTED_TEXT = 2,
  COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_AUDIO = 3,
  COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND_VIDEO = 4,
};

// Receives ContextMenuRequested. We implement it. SDK 1.0.1185.39.
inline constexpr IID IID_ICoreWebView2ContextMenuRequestedEventHandler = {
    0x04d3fe1d, 0xab87, 0x42fb, {0xa8, 0x98, 0xda, 0x24, 0x1d, 0x35, 0xb6, 0x3c}};
struct ICoreWebView2ContextMenuRequestedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  Invoke(ICoreWebView2* sender,
         ICoreWebView2ContextMenuRequestedEventArgs* args) = 0;  // 3
};

// A context menu about to open: the items the runtime would show, what they are for and where.
// With Handled set the runtime shows nothing and runs SelectedCommandId (-1: none) once the
// handler or its deferral completes; otherwise it shows MenuItems as they are then.
// SDK 1.0.1185.39.
inline constexpr IID IID_ICoreWebView2ContextMenuRequestedEventArgs = {
    0xa1d309ee, 0xc03f, 0x11eb, {0x85, 0x29, 0x02, 0x42, 0xac, 0x13, 0x00, 0x03}};
struct ICoreWebView2ContextMenuRequestedEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  get_MenuItems(ICoreWebView2ContextMenuItemCollection** value) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE
  get_ContextMenuTarget(ICoreWebView2ContextMenuTarget** value) = 0;  // 4
  // Relative to the top left corner of the web view's bounds.
  virtual HRESULT STDMETHODCALLTYPE get_Location(POINT* value) = 0;                     // 5
  virtual HRESULT STDMETHODCALLTYPE put_SelectedCommandId(INT32 value) = 0;             // 6
  virtual HRESULT STDMETHODCALLTYPE get_SelectedCommandId(INT32* value) = 0;            // 7
  virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) = 0;                        // 8
  virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* value) = 0;                       // 9
  virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) = 0;  // 10
};

// The items of a context menu or of one of its submenus; editable while the event runs.
// SDK 1.0.1185.39.
inline constexpr IID IID_ICoreWebView2ContextMenuItemCollection = {
    0xf562a2f5, 0xc415, 0x45cf, {0xb9, 0x09, 0xd4, 0xb7, 0xc1, 0xe2, 0x76, 0xd3}};
struct ICoreWebView2ContextMenuItemCollection : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Count(UINT32* value) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE GetValueAtIndex(UINT32 index,
                                                    ICoreWebView2ContextMenuItem** value) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE RemoveValueAtIndex(UINT32 index) = 0;                       // 5
  virtual HRESULT STDMETHODCALLTYPE
  InsertValueAtIndex(UINT32 index,
                     ICoreWebView2ContextMenuItem* value) = 0;  // 6
};

// One context menu item. Name is an unlocalized lower camel case id ("copy", "saveAs",
// "custom", ...); Label is localized, with an ampersand before its access key. SDK 1.0.1185.39.
inline constexpr IID IID_ICoreWebView2ContextMenuItem = {
    0x7aed49e3, 0xa93f, 0x497a, {0x81, 0x1c, 0x74, 0x9c, 0x6b, 0x6b, 0x6c, 0x65}};
struct ICoreWebView2ContextMenuItem : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* value) = 0;                               // 3
  virtual HRESULT STDMETHODCALLTYPE get_Label(LPWSTR* value) = 0;                              // 4
  virtual HRESULT STDMETHODCALLTYPE get_CommandId(INT32* value) = 0;                           // 5
  virtual HRESULT STDMETHODCALLTYPE get_ShortcutKeyDescription(LPWSTR* value) = 0;             // 6
  virtual HRESULT STDMETHODCALLTYPE get_Icon(IStream** value) = 0;                             // 7
  virtual HRESULT STDMETHODCALLTYPE get_Kind(COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND* value) = 0;  // 8
  // The two setters below apply to items we created ourselves only.
  virtual HRESULT STDMETHODCALLTYPE put_IsEnabled(BOOL value) = 0;   // 9
  virtual HRESULT STDMETHODCALLTYPE get_IsEnabled(BOOL* value) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE put_IsChecked(BOOL value) = 0;   // 11
  virtual HRESULT STDMETHODCALLTYPE get_IsChecked(BOOL* value) = 0;  // 12
  // Null unless Kind is SUBMENU.
  virtual HRESULT STDMETHODCALLTYPE
  get_Children(ICoreWebView2ContextMenuItemCollection** value) = 0;  // 13
  virtual HRESULT STDMETHODCALLTYPE
  add_CustomItemSelected(IUnknown* event_handler,  // ICoreWebView2CustomItemSelectedEventHandler
                         EventRegistrationToken* token) = 0;  // 14
  virtual HRESULT STDMETHODCALLTYPE
  remove_CustomItemSelected(EventRegistrationToken token) = 0;  // 15
};

// What a context menu was opened on. Each Has... property says whether the string after it
// is there (null otherwise). SDK 1.0.1185.39.
inline constexpr IID IID_ICoreWebView2ContextMenuTarget = {
    0xb8611d99, 0xeed6, 0x4f3f, {0x90, 0x2c, 0xa1, 0x98, 0x50, 0x2a, 0xd4, 0x72}};
struct ICoreWebView2ContextMenuTarget : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  get_Kind(COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND* value) = 0;                      // 3
  virtual HRESULT STDMETHODCALLTYPE get_IsEditable(BOOL* value) = 0;               // 4
  virtual HRESULT STDMETHODCALLTYPE get_IsRequestedForMainFrame(BOOL* value) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE get_PageUri(LPWSTR* value) = 0;                // 6
  virtual HRESULT STDMETHODCALLTYPE get_FrameUri(LPWSTR* value) = 0;               // 7
  virtual HRESULT STDMETHODCALLTYPE get_HasLinkUri(BOOL* value) = 0;               // 8
  virtual HRESULT STDMETHODCALLTYPE get_LinkUri(LPWSTR* value) = 0;                // 9
  virtual HRESULT STDMETHODCALLTYPE get_HasLinkText(BOOL* value) = 0;              // 10
  virtual HRESULT STDMETHODCALLTYPE get_LinkText(LPWSTR* value) = 0;               // 11
  virtual HRESULT STDMETHODCALLTYPE get_HasSourceUri(BOOL* value) = 0;             // 12
  virtual HRESULT STDMETHODCALLTYPE get_SourceUri(LPWSTR* value) = 0;              // 13
  virtual HRESULT STDMETHODCALLTYPE get_HasSelection(BOOL* value) = 0;             // 14
  virtual HRESULT STDMETHODCALLTYPE get_SelectionText(LPWSTR* value) = 0;          // 15
};

// =============================================================================================
// Permission requests. The tables follow the same rules as the ones above; the base interfaces
// are in SDK 1.0.1108.44, the continuations name the SDK that introduced them.

struct ICoreWebView2PermissionRequestedEventArgs;
struct ICoreWebView2PermissionRequestedEventArgs2;
struct ICoreWebView2PermissionRequestedEventArgs3;

// What a page asks for. A runtime newer than the one we target may report a kind not listed
// here (later SDKs add 7 to 12); treat any unknown value like UNKNOWN_PERMISSION.
enum COREWEBVIEW2_PERMISSION_KIND : int {
  COREWEBVIEW2_PERMISSION_KIND_UNKNOWN_PERMISSION = 0,
  COREWEBVIEW2_PERMISSION_KIND_MICROPHONE = 1,
  COREWEBVIEW2_PERMISSION_KIND_CAMERA = 2,
  COREWEBVIEW2_PERMISSION_KIND_GEOLOCATION = 3,
  // No prompt of the runtime's own is shown for it: the host decides.
  COREWEBVIEW2_PERMISSION_KIND_NOTIFICATIONS = 4,
  COREWEBVIEW2_PERMISSION_KIND_OTHER_SENSORS = 5,
  COREWEBVIEW2_PERMISSION_KIND_CLIPBOARD_READ = 6,
};

// The answer to a permission request. DEFAULT leaves it to the runtime, which would ask the
// user in a prompt of its own.
enum COREWEBVIEW2_PERMISSION_STATE : int {
  COREWEBVIEW2_PERMISSION_STATE_DEFAULT = 0,
  COREWEBVIEW2_PERMISSION_STATE_ALLOW = 1,
  COREWEBVIEW2_PERMISSION_STATE_DENY = 2,
};

// Receives PermissionRequested. We implement it.
inline constexpr IID IID_ICoreWebView2PermissionRequestedEventHandler = {
    0x15e1c6a3, 0xc72a, 0x4df3, {0x91, 0xd7, 0xd0, 0x97, 0xfb, 0xec, 0x6b, 0xfd}};
struct ICoreWebView2PermissionRequestedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  Invoke(ICoreWebView2* sender,
         ICoreWebView2PermissionRequestedEventArgs* args) = 0;  // 3
};

// One request of a page: the requesting origin, what it wants and the answer we set. With a
// deferral the runtime waits for the answer until Complete; the request stays open meanwhile.
inline constexpr IID IID_ICoreWebView2PermissionRequestedEventArgs = {
    0x973ae2ef, 0xff18, 0x4894, {0x8f, 0xb2, 0x3c, 0x75, 0x8f, 0x04, 0x68, 0x10}};
struct ICoreWebView2PermissionRequestedEventArgs : public IUnknown {
  // The origin of the content that asks (for a frame, the frame's).
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE
  get_PermissionKind(COREWEBVIEW2_PERMISSION_KIND* permission_kind) = 0;                  // 4
  virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* is_user_initiated) = 0;     // 5
  virtual HRESULT STDMETHODCALLTYPE get_State(COREWEBVIEW2_PERMISSION_STATE* state) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE put_State(COREWEBVIEW2_PERMISSION_STATE state) = 0;   // 7
  virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) = 0;    // 8
};

// Handled keeps the web view's handlers from running after a frame's own. Declared only so that
// ICoreWebView2PermissionRequestedEventArgs3 sits on the right slots. SDK 1.0.1185.39.
inline constexpr IID IID_ICoreWebView2PermissionRequestedEventArgs2 = {
    0x74d7127f, 0x9de6, 0x4200, {0x87, 0x34, 0x42, 0xd6, 0xfb, 0x4f, 0xf7, 0x41}};
struct ICoreWebView2PermissionRequestedEventArgs2
    : public ICoreWebView2PermissionRequestedEventArgs {
  virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* value) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) = 0;   // 10
};

// By default the runtime keeps the answer in the profile, across runs, and may stop asking;
// FALSE keeps it to this one request. SDK 1.0.1661.34.
inline constexpr IID IID_ICoreWebView2PermissionRequestedEventArgs3 = {
    0xe61670bc, 0x3dce, 0x4177, {0x86, 0xd2, 0xc6, 0x29, 0xae, 0x3c, 0xb6, 0xac}};
struct ICoreWebView2PermissionRequestedEventArgs3
    : public ICoreWebView2PermissionRequestedEventArgs2 {
  virtual HRESULT STDMETHODCALLTYPE get_SavesInProfile(BOOL* value) = 0;  // 11
  virtual HRESULT STDMETHODCALLTYPE put_SavesInProfile(BOOL value) = 0;   // 12
};

// =============================================================================================
// Server certificate errors, on ICoreWebView2_14 (SDK 1.0.1245.22, which also brought the
// handler, the event args, the certificate and the action below). The tables follow the same
// rules as the ones above. ICoreWebView2_12 (SDK 1.0.1185.39) and ICoreWebView2_13 (SDK
// 1.0.1210.39) are declared only so that ICoreWebView2_14 sits on the right slots. A runtime
// older than SDK 1.0.1245.22 answers E_NOINTERFACE for ICoreWebView2_14 and names no
// certificate.

struct ICoreWebView2Certificate;
struct ICoreWebView2ServerCertificateErrorDetectedEventArgs;
struct ICoreWebView2ServerCertificateErrorDetectedEventHandler;
struct ICoreWebView2StringCollection;  // only passed through, never called
struct ICoreWebView2_12;
struct ICoreWebView2_13;
struct ICoreWebView2_14;

// What the runtime does with a request whose server certificate it could not verify.
// ALWAYS_ALLOW goes on with the certificate and remembers that for the host for the rest of the
// session; CANCEL rejects it; DEFAULT (what the event args start with) leaves it to the
// runtime: its own TLS error page for a navigation, a cancelled request for anything else.
enum COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION : int {
  COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW = 0,
  COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL = 1,
  COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT = 2,
};

// SDK 1.0.1185.39.
inline constexpr IID IID_ICoreWebView2_12 = {
    0x35d69927, 0xbcfa, 0x4566, {0x93, 0x49, 0x6b, 0x3e, 0x0d, 0x15, 0x4c, 0xac}};
struct ICoreWebView2_12 : public ICoreWebView2_11 {
  virtual HRESULT STDMETHODCALLTYPE add_StatusBarTextChanged(
      IUnknown* event_handler,             // ICoreWebView2StatusBarTextChangedEventHandler
      EventRegistrationToken* token) = 0;  // 102
  virtual HRESULT STDMETHODCALLTYPE
  remove_StatusBarTextChanged(EventRegistrationToken token) = 0;           // 103
  virtual HRESULT STDMETHODCALLTYPE get_StatusBarText(LPWSTR* value) = 0;  // 104
};

// SDK 1.0.1210.39.
inline constexpr IID IID_ICoreWebView2_13 = {
    0xf75f09a8, 0x667e, 0x4983, {0x88, 0xd6, 0xc8, 0x77, 0x3f, 0x31, 0x5e, 0x84}};
struct ICoreWebView2_13 : public ICoreWebView2_12 {
  virtual HRESULT STDMETHODCALLTYPE
  get_Profile(IUnknown** value) = 0;  // 105, value: ICoreWebView2Profile
};

// ServerCertificateErrorDetected: raised for every request (the top-level document, its
// resources, its frames) whose server certificate the runtime could not verify, after
// WebResourceRequested and before the request ends. SDK 1.0.1245.22.
inline constexpr IID IID_ICoreWebView2_14 = {
    0x6daa4f10, 0x4a90, 0x4753, {0x88, 0x98, 0x77, 0xc5, 0xdf, 0x53, 0x41, 0x65}};
struct ICoreWebView2_14 : public ICoreWebView2_13 {
  virtual HRESULT STDMETHODCALLTYPE add_ServerCertificateErrorDetected(
      ICoreWebView2ServerCertificateErrorDetectedEventHandler* event_handler,
      EventRegistrationToken* token) = 0;  // 106
  virtual HRESULT STDMETHODCALLTYPE
  remove_ServerCertificateErrorDetected(EventRegistrationToken token) = 0;  // 107
  // Forgets every ALWAYS_ALLOW of the session.
  virtual HRESULT STDMETHODCALLTYPE ClearServerCertificateErrorActions(
      IUnknown* handler) = 0;  // 108, handler:
                               // ICoreWebView2ClearServerCertificateErrorActionsCompletedHandler
};

// Receives ServerCertificateErrorDetected. We implement it. SDK 1.0.1245.22.
inline constexpr IID IID_ICoreWebView2ServerCertificateErrorDetectedEventHandler = {
    0x969b3a26, 0xd85e, 0x4795, {0x81, 0x99, 0xfe, 0xf5, 0x73, 0x44, 0xda, 0x22}};
struct ICoreWebView2ServerCertificateErrorDetectedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  Invoke(ICoreWebView2* sender,
         ICoreWebView2ServerCertificateErrorDetectedEventArgs* args) = 0;  // 3
};

// One request's certificate error. The event names no navigation: RequestUri is the address of
// the request itself, whatever kind of request it is. SDK 1.0.1245.22.
inline constexpr IID IID_ICoreWebView2ServerCertificateErrorDetectedEventArgs = {
    0x012193ed, 0x7c13, 0x48ff, {0x96, 0x9d, 0xa8, 0x4c, 0x1f, 0x43, 0x2a, 0x14}};
struct ICoreWebView2ServerCertificateErrorDetectedEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_ErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* value) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE get_RequestUri(LPWSTR* value) = 0;                          // 4
  virtual HRESULT STDMETHODCALLTYPE
  get_ServerCertificate(ICoreWebView2Certificate** value) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE
  get_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION* value) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE
  put_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION value) = 0;                   // 7
  virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) = 0;  // 8
};

// A server's certificate. ValidFrom and ValidTo are seconds since the UNIX epoch;
// DerEncodedSerialNumber is Base64; ToPemEncoding gives the whole certificate as PEM; the chain
// starts with this certificate and ends with the root. SDK 1.0.1245.22.
inline constexpr IID IID_ICoreWebView2Certificate = {
    0xc5fb2fce, 0x1cac, 0x4aee, {0x9c, 0x79, 0x5e, 0xd0, 0x36, 0x2e, 0xaa, 0xe0}};
struct ICoreWebView2Certificate : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Subject(LPWSTR* value) = 0;                 // 3
  virtual HRESULT STDMETHODCALLTYPE get_Issuer(LPWSTR* value) = 0;                  // 4
  virtual HRESULT STDMETHODCALLTYPE get_ValidFrom(double* value) = 0;               // 5
  virtual HRESULT STDMETHODCALLTYPE get_ValidTo(double* value) = 0;                 // 6
  virtual HRESULT STDMETHODCALLTYPE get_DerEncodedSerialNumber(LPWSTR* value) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE get_DisplayName(LPWSTR* value) = 0;             // 8
  virtual HRESULT STDMETHODCALLTYPE ToPemEncoding(LPWSTR* pem_encoded_data) = 0;    // 9
  virtual HRESULT STDMETHODCALLTYPE
  get_PemEncodedIssuerCertificateChain(ICoreWebView2StringCollection** value) = 0;  // 10
};

// =============================================================================================

// Script dialogs: alert, confirm, prompt and a page's beforeunload question, reported through
// ICoreWebView2::add_ScriptDialogOpening (slot 21 above) once the settings'
// AreDefaultScriptDialogsEnabled is FALSE. The tables follow the same rules as the ones above;
// all of them are in SDK 1.0.1108.44.

struct ICoreWebView2ScriptDialogOpeningEventArgs;

// Which dialog a page opens.
enum COREWEBVIEW2_SCRIPT_DIALOG_KIND : int {
  COREWEBVIEW2_SCRIPT_DIALOG_KIND_ALERT = 0,
  COREWEBVIEW2_SCRIPT_DIALOG_KIND_CONFIRM = 1,
  COREWEBVIEW2_SCRIPT_DIALOG_KIND_PROMPT = 2,
  COREWEBVIEW2_SCRIPT_DIALOG_KIND_BEFOREUNLOAD = 3,
};

// Receives ScriptDialogOpening. We implement it.
inline constexpr IID IID_ICoreWebView2ScriptDialogOpeningEventHandler = {
    0xef381bf9, 0xafa8, 0x4e37, {0x91, 0xc4, 0x8a, 0xc4, 0x85, 0x24, 0xbd, 0xfb}};
struct ICoreWebView2ScriptDialogOpeningEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE
  Invoke(ICoreWebView2* sender, ICoreWebView2ScriptDialogOpeningEventArgs* args) = 0;  // 3
};

// One dialog of a page. Accept answers OK (confirm, prompt) or Leave (beforeunload); without it
// the answer is Cancel (stay). ResultText is what prompt returns when accepted. With a deferral
// the page waits for the answer until Complete.
inline constexpr IID IID_ICoreWebView2ScriptDialogOpeningEventArgs = {
    0x7390bb70, 0xabe0, 0x4843, {0x95, 0x29, 0xf1, 0x43, 0xb3, 0x1b, 0x03, 0xd6}};
struct ICoreWebView2ScriptDialogOpeningEventArgs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;                             // 3
  virtual HRESULT STDMETHODCALLTYPE get_Kind(COREWEBVIEW2_SCRIPT_DIALOG_KIND* kind) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE get_Message(LPWSTR* message) = 0;                     // 5
  virtual HRESULT STDMETHODCALLTYPE Accept() = 0;                                         // 6
  virtual HRESULT STDMETHODCALLTYPE get_DefaultText(LPWSTR* default_text) = 0;            // 7
  virtual HRESULT STDMETHODCALLTYPE get_ResultText(LPWSTR* result_text) = 0;              // 8
  virtual HRESULT STDMETHODCALLTYPE put_ResultText(LPCWSTR result_text) = 0;              // 9
  virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) = 0;    // 10
};

// ICoreWebView2_15 to ICoreWebView2_21 are declared only so that ICoreWebView2_22 sits on the
// right slots (their IIDs so that the declarations check can hold them to the SDK); their objects
// are IUnknown and their enums int here, which the client never calls.
inline constexpr IID IID_ICoreWebView2_15 = {
    0x517b2d1d, 0x7dae, 0x4a66, {0xa4, 0xf4, 0x10, 0x35, 0x2f, 0xfb, 0x95, 0x18}};
struct ICoreWebView2_15 : public ICoreWebView2_14 {
  virtual HRESULT STDMETHODCALLTYPE
  add_FaviconChanged(IUnknown* event_handler,             // ICoreWebView2FaviconChangedEventHandler
                     EventRegistrationToken* token) = 0;  // 109
  virtual HRESULT STDMETHODCALLTYPE remove_FaviconChanged(EventRegistrationToken token) = 0;  // 110
  virtual HRESULT STDMETHODCALLTYPE get_FaviconUri(LPWSTR* value) = 0;                        // 111
  virtual HRESULT STDMETHODCALLTYPE
  GetFavicon(int format,                        // COREWEBVIEW2_FAVICON_IMAGE_FORMAT
             IUnknown* completed_handler) = 0;  // 112, ICoreWebView2GetFaviconCompletedHandler
};

inline constexpr IID IID_ICoreWebView2_16 = {
    0x0eb34dc9, 0x9f91, 0x41e1, {0x86, 0x39, 0x95, 0xcd, 0x59, 0x43, 0x90, 0x6b}};
struct ICoreWebView2_16 : public ICoreWebView2_15 {
  virtual HRESULT STDMETHODCALLTYPE Print(IUnknown* print_settings,  // ICoreWebView2PrintSettings
                                          IUnknown* handler) = 0;    // 113
  virtual HRESULT STDMETHODCALLTYPE
  ShowPrintUI(int print_dialog_kind) = 0;  // 114, COREWEBVIEW2_PRINT_DIALOG_KIND
  virtual HRESULT STDMETHODCALLTYPE PrintToPdfStream(IUnknown* print_settings,
                                                     IUnknown* handler) = 0;  // 115
};

inline constexpr IID IID_ICoreWebView2_17 = {
    0x702e75d4, 0xfd44, 0x434d, {0x9d, 0x70, 0x1a, 0x68, 0xa6, 0xb1, 0x19, 0x2a}};
struct ICoreWebView2_17 : public ICoreWebView2_16 {
  virtual HRESULT STDMETHODCALLTYPE
  PostSharedBufferToScript(IUnknown* shared_buffer,  // ICoreWebView2SharedBuffer
                           int access,               // COREWEBVIEW2_SHARED_BUFFER_ACCESS
                           LPCWSTR additional_data_as_json) = 0;  // 116
};

inline constexpr IID IID_ICoreWebView2_18 = {
    0x7a626017, 0x28be, 0x49b2, {0xb8, 0x65, 0x3b, 0xa2, 0xb3, 0x52, 0x2d, 0x90}};
struct ICoreWebView2_18 : public ICoreWebView2_17 {
  virtual HRESULT STDMETHODCALLTYPE add_LaunchingExternalUriScheme(
      IUnknown* event_handler,             // ICoreWebView2LaunchingExternalUriSchemeEventHandler
      EventRegistrationToken* token) = 0;  // 117
  virtual HRESULT STDMETHODCALLTYPE
  remove_LaunchingExternalUriScheme(EventRegistrationToken token) = 0;  // 118
};

inline constexpr IID IID_ICoreWebView2_19 = {
    0x6921f954, 0x79b0, 0x437f, {0xa9, 0x97, 0xc8, 0x58, 0x11, 0x89, 0x7c, 0x68}};
struct ICoreWebView2_19 : public ICoreWebView2_18 {
  virtual HRESULT STDMETHODCALLTYPE
  get_MemoryUsageTargetLevel(int* level) = 0;  // 119, COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL
  virtual HRESULT STDMETHODCALLTYPE put_MemoryUsageTargetLevel(int level) = 0;  // 120
};

inline constexpr IID IID_ICoreWebView2_20 = {
    0xb4bc1926, 0x7305, 0x11ee, {0xb9, 0x62, 0x02, 0x42, 0xac, 0x12, 0x00, 0x02}};
struct ICoreWebView2_20 : public ICoreWebView2_19 {
  virtual HRESULT STDMETHODCALLTYPE get_FrameId(UINT32* id) = 0;  // 121
};

inline constexpr IID IID_ICoreWebView2_21 = {
    0xc4980dea, 0x587b, 0x43b9, {0x81, 0x43, 0x3e, 0xf3, 0xbf, 0x55, 0x2d, 0x95}};
struct ICoreWebView2_21 : public ICoreWebView2_20 {
  virtual HRESULT STDMETHODCALLTYPE ExecuteScriptWithResult(
      LPCWSTR java_script,
      IUnknown* handler) = 0;  // 122, ICoreWebView2ExecuteScriptWithResultCompletedHandler
};

// Where the requests a WebResourceRequested filter takes come from, as flags. DOCUMENT covers
// the main page, its frames of any origin and dedicated workers. SDK 1.0.2365.46.
enum COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS : unsigned int {
  COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_NONE = 0x0,
  COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_DOCUMENT = 0x1,
  COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_SHARED_WORKER = 0x2,
  COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_SERVICE_WORKER = 0x4,
  COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL = 0xffffffff,
};

// Filters that also take the requests of shared and service workers and of frames of other
// origins, which AddWebResourceRequestedFilter leaves out. SDK 1.0.2365.46.
inline constexpr IID IID_ICoreWebView2_22 = {
    0xdb75dfc7, 0xa857, 0x4632, {0xa3, 0x98, 0x69, 0x69, 0xdd, 0xe2, 0x6c, 0x0a}};
struct ICoreWebView2_22 : public ICoreWebView2_21 {
  virtual HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilterWithRequestSourceKinds(
      LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT resource_context,
      COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS request_source_kinds) = 0;  // 123
  virtual HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilterWithRequestSourceKinds(
      LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT resource_context,
      COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS request_source_kinds) = 0;  // 124
};

}  // namespace shell::webview2
