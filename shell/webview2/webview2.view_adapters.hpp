// Everything of ours on one web view, the window's own or a pop-up's: the adapters that turn its
// events into calls of the hooks (local origin, page requests, navigations, new windows,
// downloads, context menus). They go in the reverse order, each removing its handlers.
#pragma once

#include <windows.h>

#include <expected>
#include <memory>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.context_menu.hpp"
#include "webview2/webview2.downloads.hpp"
#include "webview2/webview2.local_origin.hpp"
#include "webview2/webview2.navigation.hpp"
#include "webview2/webview2.new_windows.hpp"
#include "webview2/webview2.page_requests.hpp"
#include "webview2/webview2.ui_queue.hpp"

namespace shell::webview2 {

class ViewAdapters {
 public:
  // `window` is the web view's window (it owns the dialogs); `hooks` and `queue` must outlive the
  // adapters.
  static std::expected<std::unique_ptr<ViewAdapters>, Error> attach(
      ICoreWebView2* webview, ICoreWebView2Environment* environment, HWND window,
      const backend::WebViewHooks& hooks, UiQueue& queue, OpenPopup open_popup);

 private:
  ViewAdapters() = default;

  std::unique_ptr<LocalOriginServer> local_origin_;
  std::unique_ptr<PageRequestBridge> page_requests_;
  std::unique_ptr<NavigationGuard> navigation_;
  std::unique_ptr<NewWindowRouter> new_windows_;
  std::unique_ptr<DownloadSaver> downloads_;
  std::unique_ptr<ContextMenuFilter> context_menu_;
};

}  // namespace shell::webview2
