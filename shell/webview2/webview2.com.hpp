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
  add_PermissionRequested(IUnknown* event_handler,  // ICoreWebView2PermissionRequestedEventHandler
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

}  // namespace shell::webview2
