#include "webview2/webview2.own_pages.hpp"

#include <shlwapi.h>

#include "core/local_origin/http_response.hpp"
#include "core/own_pages/history_place.hpp"
#include "webview2/webview2.web_view_setup.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

void stop_answering(ViewState& recovery) {
  if (!recovery.own_document)
    return;
  recovery.webview->RemoveWebResourceRequestedFilter(recovery.own_document->filter.c_str(),
                                                     COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT);
  recovery.own_document.reset();
}

// The filter takes the documents of the address (its wildcards, should it hold any, take more,
// which the answer leaves alone); the request names no fragment.
bool start_answering(ViewState& recovery, const std::string& address, const std::string& page) {
  const auto filter = win32::to_wide(document_address(address));
  if (!filter || FAILED(recovery.webview->AddWebResourceRequestedFilter(
                     filter->c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT)))
    return false;
  recovery.own_document = ViewState::OwnDocument{address, page, *filter};
  return true;
}

ComPtr<ICoreWebView2WebResourceResponse> own_page_response(ICoreWebView2* webview,
                                                           const std::string& page) {
  ComPtr<ICoreWebView2WebResourceResponse> response;
  ComPtr<ICoreWebView2Environment> environment;
  auto newer = ComPtr<ICoreWebView2>::share(webview).query<ICoreWebView2_2>(IID_ICoreWebView2_2);
  if (!newer || FAILED(newer->get_Environment(environment.put())) || !environment)
    return response;
  IStream* stream =
      SHCreateMemStream(reinterpret_cast<const BYTE*>(page.data()), static_cast<UINT>(page.size()));
  if (stream == nullptr)
    return response;
  const std::wstring headers =
      win32::to_wide(header_block(own_page_answer_headers())).value_or(L"");
  environment->CreateWebResourceResponse(stream, 200, L"OK", headers.c_str(), response.put());
  stream->Release();
  return response;
}

}  // namespace

HRESULT load_in_its_entry(ViewState& recovery, const std::string& address) {
  if (own_page_load(view_source(recovery.webview.get()), address) == OwnPageLoad::reload)
    return recovery.webview->Reload();
  const auto wide = win32::to_wide(address);
  if (!wide)
    return E_INVALIDARG;
  return recovery.webview->Navigate(wide->c_str());
}

void load_own_page_address(ViewState& recovery) {
  recovery.retry.cancel();
  if (recovery.downloads.is_download(recovery.own_page_address))
    return;
  // A try goes to the server.
  stop_answering(recovery);
  load_in_its_entry(recovery, recovery.own_page_address);
}

bool show_own_page(ViewState& recovery, OwnPage which, const std::string& page,
                   const std::string& address) {
  // Set before the call: the runtime may report the document's navigation inside it.
  const OwnPage shown = recovery.shown;
  const std::string shown_address = recovery.own_page_address;
  const std::optional<UINT64> shown_navigation = recovery.own_navigation;
  stop_answering(recovery);
  recovery.shown = which;
  recovery.own_page_address = address;
  recovery.own_page_loading = true;
  recovery.own_navigation.reset();
  if (!start_answering(recovery, address, page) || FAILED(load_in_its_entry(recovery, address))) {
    // Nothing is on its way: a navigation to the address that starts later is a page's, for the
    // policy to judge, and the page on screen is still what it was.
    stop_answering(recovery);
    recovery.shown = shown;
    recovery.own_page_address = shown_address;
    recovery.own_page_loading = false;
    recovery.own_navigation = shown_navigation;
    return false;
  }
  // Only the failure page is tried again by itself.
  if (which != OwnPage::failure)
    recovery.retry.cancel();
  return true;
}

void perform_page_action(ViewState& recovery, PageAction action) {
  ViewState* view = &recovery;
  recovery.soon->post([view, action] {
    if (action == PageAction::reload && view->hooks.failures.user_reloaded)
      view->hooks.failures.user_reloaded(view->crashes);
    load_own_page_address(*view);
  });
}

bool take_own_navigation(ViewState& recovery, ICoreWebView2NavigationStartingEventArgs* args,
                         const std::string& uri, UINT64 id) {
  if (recovery.own_page_loading && asks_for_address(uri, recovery.own_page_address)) {
    recovery.own_page_loading = false;
    recovery.own_navigation = id;
    return true;
  }
  // Another navigation came first: the own page's answer is for nobody's request any more.
  recovery.own_page_loading = false;
  stop_answering(recovery);
  if (!recovery.hooks.failures.page_action)
    return false;
  const PageActionVerdict verdict =
      recovery.hooks.failures.page_action(uri, recovery.shown != OwnPage::none);
  if (verdict.kind == PageActionVerdict::Kind::not_an_action)
    return false;
  args->put_Cancel(TRUE);
  if (verdict.kind == PageActionVerdict::Kind::perform && verdict.action)
    perform_page_action(recovery, *verdict.action);
  return true;
}

HRESULT answer_own_document(ViewState& recovery, ICoreWebView2WebResourceRequestedEventArgs* args) {
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT context = COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL;
  ComPtr<ICoreWebView2WebResourceRequest> request;
  CoTaskString uri;
  if (!recovery.own_document || recovery.own_navigation == std::nullopt || args == nullptr ||
      FAILED(args->get_ResourceContext(&context)) ||
      context != COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT ||
      FAILED(args->get_Request(request.put())) || !request || FAILED(request->get_Uri(uri.put())) ||
      !asks_for_address(win32::from_wide_lossy(uri.value()), recovery.own_document->address))
    return S_OK;
  // Until the own page's document has come: the request carries no navigation, and one of a
  // navigation the own page's replaced may still come first (WebView2Feedback #2909).
  if (const auto response = own_page_response(recovery.webview.get(), recovery.own_document->page))
    args->put_Response(response.get());
  return S_OK;
}

void own_document_came(ViewState& recovery) {
  stop_answering(recovery);
}

bool is_own_navigation(const ViewState& recovery, UINT64 id) {
  return recovery.own_navigation == id;
}

void own_page_left(ViewState& recovery) {
  recovery.shown = OwnPage::none;
  recovery.own_navigation.reset();
  recovery.own_page_loading = false;
  stop_answering(recovery);
  recovery.retry.cancel();
}

}  // namespace shell::webview2
