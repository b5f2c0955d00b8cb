// The slots of ICoreWebView2_5 to ICoreWebView2_22: every one exists, so that the table lies as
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
    {&IID_ICoreWebView2_14, 14}, {&IID_ICoreWebView2_22, 22}};

}  // namespace

HRESULT WebView::QueryInterface(REFIID iid, void** out) {
  for (const auto& [newer, version] : kNewer) {
    if (IsEqualIID(iid, *newer) && version > current_play().web_view_version) {
      if (out != nullptr) {
        *out = nullptr;
      }
      return E_NOINTERFACE;
    }
  }
  return ComObject::QueryInterface(iid, out);
}

HRESULT WebView::add_ClientCertificateRequested(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("ClientCertificateRequested", handler, token);
}
HRESULT WebView::remove_ClientCertificateRequested(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::OpenTaskManagerWindow() {
  return unsupported("ICoreWebView2_6::OpenTaskManagerWindow");
}
HRESULT WebView::PrintToPdf(LPCWSTR, IUnknown*, IUnknown*) {
  return unsupported("ICoreWebView2_7::PrintToPdf");
}
HRESULT WebView::add_IsMutedChanged(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("IsMutedChanged", handler, token);
}
HRESULT WebView::remove_IsMutedChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::get_IsMuted(BOOL*) {
  return unsupported("ICoreWebView2_8::get_IsMuted");
}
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
HRESULT WebView::get_StatusBarText(LPWSTR*) {
  return unsupported("ICoreWebView2_12::get_StatusBarText");
}
HRESULT WebView::get_Profile(IUnknown**) {
  return unsupported("ICoreWebView2_13::get_Profile");
}
HRESULT WebView::add_ServerCertificateErrorDetected(
    ICoreWebView2ServerCertificateErrorDetectedEventHandler* handler,
    EventRegistrationToken* token) {
  return events_.add("ServerCertificateErrorDetected", handler, token);
}
HRESULT WebView::remove_ServerCertificateErrorDetected(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT WebView::ClearServerCertificateErrorActions(IUnknown*) {
  return unsupported("ICoreWebView2_14::ClearServerCertificateErrorActions");
}
HRESULT WebView::add_FaviconChanged(IUnknown*, EventRegistrationToken*) {
  return unsupported("ICoreWebView2_15::add_FaviconChanged");
}
HRESULT WebView::remove_FaviconChanged(EventRegistrationToken) {
  return unsupported("ICoreWebView2_15::remove_FaviconChanged");
}
HRESULT WebView::get_FaviconUri(LPWSTR*) {
  return unsupported("ICoreWebView2_15::get_FaviconUri");
}
HRESULT WebView::GetFavicon(int, IUnknown*) {
  return unsupported("ICoreWebView2_15::GetFavicon");
}
HRESULT WebView::Print(IUnknown*, IUnknown*) {
  return unsupported("ICoreWebView2_16::Print");
}
HRESULT WebView::ShowPrintUI(int) {
  return unsupported("ICoreWebView2_16::ShowPrintUI");
}
HRESULT WebView::PrintToPdfStream(IUnknown*, IUnknown*) {
  return unsupported("ICoreWebView2_16::PrintToPdfStream");
}
HRESULT WebView::PostSharedBufferToScript(IUnknown*, int, LPCWSTR) {
  return unsupported("ICoreWebView2_17::PostSharedBufferToScript");
}
HRESULT WebView::add_LaunchingExternalUriScheme(IUnknown*, EventRegistrationToken*) {
  return unsupported("ICoreWebView2_18::add_LaunchingExternalUriScheme");
}
HRESULT WebView::remove_LaunchingExternalUriScheme(EventRegistrationToken) {
  return unsupported("ICoreWebView2_18::remove_LaunchingExternalUriScheme");
}
HRESULT WebView::get_MemoryUsageTargetLevel(int*) {
  return unsupported("ICoreWebView2_19::get_MemoryUsageTargetLevel");
}
HRESULT WebView::put_MemoryUsageTargetLevel(int) {
  return unsupported("ICoreWebView2_19::put_MemoryUsageTargetLevel");
}
HRESULT WebView::get_FrameId(UINT32*) {
  return unsupported("ICoreWebView2_20::get_FrameId");
}
HRESULT WebView::ExecuteScriptWithResult(LPCWSTR, IUnknown*) {
  return unsupported("ICoreWebView2_21::ExecuteScriptWithResult");
}
// "To receive all raised events filters have to be added before main page navigation"
// (ICoreWebView2_22::AddWebResourceRequestedFilterWithRequestSourceKinds), as for the old call.
HRESULT WebView::AddWebResourceRequestedFilterWithRequestSourceKinds(
    LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context,
    COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS kinds) {
  if (uri == nullptr || kinds == COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_NONE) {
    return E_INVALIDARG;
  }
  Record("add_filter")
      .text("uri", uri)
      .number("context", context)
      .number("source_kinds", static_cast<std::int64_t>(kinds))
      .write();
  filters_.push_back(ResourceFilter{uri, context, kinds});
  return S_OK;
}
HRESULT WebView::RemoveWebResourceRequestedFilterWithRequestSourceKinds(
    LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context,
    COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS kinds) {
  if (uri == nullptr) {
    return E_INVALIDARG;
  }
  Record("remove_filter")
      .text("uri", uri)
      .number("context", context)
      .number("source_kinds", static_cast<std::int64_t>(kinds))
      .write();
  for (auto filter = filters_.begin(); filter != filters_.end(); ++filter) {
    if (*filter == ResourceFilter{uri, context, kinds}) {
      filters_.erase(filter);
      return S_OK;
    }
  }
  return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

}  // namespace fake_webview2
