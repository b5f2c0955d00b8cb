// The slots of ICoreWebView2_5 to ICoreWebView2_14: every one exists, so that the table lies as
// the runtime's; the double implements the context menu and server certificate error events and
// answers E_NOTIMPL for the rest, and hides them all from a client when the play file asks for an
// older runtime.
#include "json_lines_log.hpp"
#include "play_loop.hpp"
#include "web_view.hpp"

namespace fake_webview2 {
namespace {

// The interfaces that came after ICoreWebView2_4, with the version of each.
constexpr std::pair<const IID*, int> kNewer[] = {
    {&IID_ICoreWebView2_5, 5},   {&IID_ICoreWebView2_6, 6},   {&IID_ICoreWebView2_7, 7},
    {&IID_ICoreWebView2_8, 8},   {&IID_ICoreWebView2_9, 9},   {&IID_ICoreWebView2_10, 10},
    {&IID_ICoreWebView2_11, 11}, {&IID_ICoreWebView2_12, 12}, {&IID_ICoreWebView2_13, 13},
    {&IID_ICoreWebView2_14, 14}};

}  // namespace

// With web_view_version 10, a request for ICoreWebView2_11 is refused as 11 is above 10, while
// ICoreWebView2_10 goes on to the base class. Versions up to ICoreWebView2_4 are not in kNewer, so
// even a play file that says 3 does not hide them. The version is read from the current play at
// each call.
HRESULT WebView::QueryInterface(REFIID iid, void** out) {
  for (const auto& [newer, version] : kNewer) {
    if (IsEqualIID(iid, *newer) && version > current_play().web_view_version) {
      // COM wants the out pointer null when an interface is refused, so that a client which tests
      // only the pointer does not use a stale one.
      if (out != nullptr) {
        *out = nullptr;
      }
      return E_NOINTERFACE;
    }
  }
  // The base class has to be named: without it the call would come back to this override and never
  // end.
  return ComObject::QueryInterface(iid, out);
}

// Registering succeeds even for events of the newer interfaces whose other methods are
// unsupported, so a client's set-up code is not stopped here.
HRESULT WebView::add_ClientCertificateRequested(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("ClientCertificateRequested", handler, token);
}
HRESULT WebView::remove_ClientCertificateRequested(EventRegistrationToken token) {
  return events_.remove(token);
}
// The text names the interface version that brought the method and then the method, so it has to
// be kept in step when a slot is copied for a new one.
HRESULT WebView::OpenTaskManagerWindow() {
  return unsupported("ICoreWebView2_6::OpenTaskManagerWindow");
}
// No file is written and the handler is not called.
HRESULT WebView::PrintToPdf(LPCWSTR, IUnknown*, IUnknown*) {
  return unsupported("ICoreWebView2_7::PrintToPdf");
}
HRESULT WebView::add_IsMutedChanged(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("IsMutedChanged", handler, token);
}
HRESULT WebView::remove_IsMutedChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
// The pointer is not looked at, so null gets the same answer as a good one, unlike the getters in
// web_view.cpp that return E_POINTER.
HRESULT WebView::get_IsMuted(BOOL*) {
  return unsupported("ICoreWebView2_8::get_IsMuted");
}
// The value is dropped, and no IsMutedChanged handler is called from here.
HRESULT WebView::put_IsMuted(BOOL) {
  return unsupported("ICoreWebView2_8::put_IsMuted");
}
HRESULT WebView::add_IsDocumentPlayingAudioChanged(IUnknown* handler,
                                                   EventRegistrationToken* token) {
  return events_.add("IsDocumentPlayingAudioChanged", handler, token);
}
HRESULT WebView::remove_IsDocumentPlayingAudioChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::get_IsDocumentPlayingAudio(BOOL*) {
  return unsupported("ICoreWebView2_8::get_IsDocumentPlayingAudio");
}
// The name is the one string that ties handlers to their event; a misspelling would compile and
// leave them uncalled.
HRESULT WebView::add_IsDefaultDownloadDialogOpenChanged(IUnknown* handler,
                                                        EventRegistrationToken* token) {
  return events_.add("IsDefaultDownloadDialogOpenChanged", handler, token);
}
HRESULT WebView::remove_IsDefaultDownloadDialogOpenChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::get_IsDefaultDownloadDialogOpen(BOOL*) {
  return unsupported("ICoreWebView2_9::get_IsDefaultDownloadDialogOpen");
}
HRESULT WebView::OpenDefaultDownloadDialog() {
  return unsupported("ICoreWebView2_9::OpenDefaultDownloadDialog");
}
HRESULT WebView::CloseDefaultDownloadDialog() {
  return unsupported("ICoreWebView2_9::CloseDefaultDownloadDialog");
}
HRESULT WebView::get_DefaultDownloadDialogCornerAlignment(int*) {
  return unsupported("ICoreWebView2_9::get_DefaultDownloadDialogCornerAlignment");
}
// Nothing is stored, so the getter above has no value to give back.
HRESULT WebView::put_DefaultDownloadDialogCornerAlignment(int) {
  return unsupported("ICoreWebView2_9::put_DefaultDownloadDialogCornerAlignment");
}
HRESULT WebView::get_DefaultDownloadDialogMargin(POINT*) {
  return unsupported("ICoreWebView2_9::get_DefaultDownloadDialogMargin");
}
HRESULT WebView::put_DefaultDownloadDialogMargin(POINT) {
  return unsupported("ICoreWebView2_9::put_DefaultDownloadDialogMargin");
}
HRESULT WebView::add_BasicAuthenticationRequested(IUnknown* handler,
                                                  EventRegistrationToken* token) {
  return events_.add("BasicAuthenticationRequested", handler, token);
}
HRESULT WebView::remove_BasicAuthenticationRequested(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::CallDevToolsProtocolMethodForSession(LPCWSTR, LPCWSTR, LPCWSTR, IUnknown*) {
  return unsupported("ICoreWebView2_11::CallDevToolsProtocolMethodForSession");
}
// Code that raises this event gets the handler back as an IUnknown and must cast it to this very
// interface.
HRESULT WebView::add_ContextMenuRequested(ICoreWebView2ContextMenuRequestedEventHandler* handler,
                                          EventRegistrationToken* token) {
  return events_.add("ContextMenuRequested", handler, token);
}
HRESULT WebView::remove_ContextMenuRequested(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::add_StatusBarTextChanged(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("StatusBarTextChanged", handler, token);
}
HRESULT WebView::remove_StatusBarTextChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
// No string is allocated, so the client has nothing to free after this call.
HRESULT WebView::get_StatusBarText(LPWSTR*) {
  return unsupported("ICoreWebView2_12::get_StatusBarText");
}
HRESULT WebView::get_Profile(IUnknown**) {
  return unsupported("ICoreWebView2_13::get_Profile");
}
// Kept in the same store as the older events, so close() releases these handlers too.
HRESULT WebView::add_ServerCertificateErrorDetected(
    ICoreWebView2ServerCertificateErrorDetectedEventHandler* handler,
    EventRegistrationToken* token) {
  return events_.add("ServerCertificateErrorDetected", handler, token);
}
// The token alone finds the handler, whichever file its add_ method stands in.
HRESULT WebView::remove_ServerCertificateErrorDetected(EventRegistrationToken token) {
  return events_.remove(token);
}
// Fails at once and does not keep the handler, so no reference to it is left behind.
HRESULT WebView::ClearServerCertificateErrorActions(IUnknown*) {
  return unsupported("ICoreWebView2_14::ClearServerCertificateErrorActions");
}

}  // namespace fake_webview2
