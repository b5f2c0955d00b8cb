#include "webview2/webview2.view_adapters.hpp"

#include <string>

#include "core/local_origin/local_origin.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {

std::expected<std::unique_ptr<ViewAdapters>, Error> ViewAdapters::attach(
    ICoreWebView2* webview, ICoreWebView2Environment* environment, HWND window,
    const backend::WebViewHooks& hooks, UiQueue& queue, OpenPopup open_popup) {
  std::unique_ptr<ViewAdapters> adapters(new ViewAdapters);
  auto server = LocalOriginServer::start(webview, environment,
                                         win32::to_wide(local_http_base).value_or(L"") + L"*",
                                         hooks.local_request);
  if (!server)
    return std::unexpected(server.error());
  adapters->local_origin_ = std::move(*server);
  auto bridge = PageRequestBridge::start(webview, hooks.page_request);
  if (!bridge)
    return std::unexpected(bridge.error());
  adapters->page_requests_ = std::move(*bridge);
  auto navigation = NavigationGuard::start(webview, hooks);
  if (!navigation)
    return std::unexpected(navigation.error());
  adapters->navigation_ = std::move(*navigation);
  auto new_windows = NewWindowRouter::start(webview, hooks, std::move(open_popup));
  if (!new_windows)
    return std::unexpected(new_windows.error());
  adapters->new_windows_ = std::move(*new_windows);
  auto downloads = DownloadSaver::start(webview, window, hooks, queue);
  if (!downloads)
    return std::unexpected(downloads.error());
  adapters->downloads_ = std::move(*downloads);
  auto menus = ContextMenuFilter::start(webview, hooks);
  if (!menus)
    return std::unexpected(menus.error());
  adapters->context_menu_ = std::move(*menus);
  return adapters;
}

}  // namespace shell::webview2
