// Everything of ours on one web view, the window's own or a pop-up's: what goes wrong with it
// (webview2.state_adapters: crashes, failed loads, the own pages, the loading line, browser keys,
// permission requests) and the adapters that turn its other events into calls of the hooks
// (local origin, page requests, navigations, new windows, downloads, context menus), and the
// pages' dialogs with the close that asks the page (webview2.script_dialogs, webview2.closing).
// Every web view's content (webview2.view_content: the window's and each pop-up's) makes its
// parts here, so each web view gets the same parts in the same order. They go in the reverse
// order, each removing its handlers.
#pragma once

#include <windows.h>

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"
#include "webview2/webview2.closing.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.context_menu.hpp"
#include "webview2/webview2.downloads.hpp"
#include "webview2/webview2.kept_zoom.hpp"
#include "webview2/webview2.local_origin.hpp"
#include "webview2/webview2.navigation.hpp"
#include "webview2/webview2.new_windows.hpp"
#include "webview2/webview2.page_requests.hpp"
#include "webview2/webview2.scope_bar.hpp"
#include "webview2/webview2.script_dialogs.hpp"
#include "webview2/webview2.state_adapters.hpp"
#include "webview2/webview2.ui_queue.hpp"

namespace shell::webview2 {

// One web view and what its parts need of their own. The web view, its controller and its
// window are the ViewContent's that adds the parts (webview2.view_content), which fills them in.
struct ViewPlace {
  ICoreWebView2Controller* controller = nullptr;
  ICoreWebView2* webview = nullptr;
  ICoreWebView2Environment* environment;
  HWND window = nullptr;  // the window the web view fills: it owns the dialogs and the loading line
  std::vector<std::string> languages;  // the user's, for the own pages and questions
  ViewMemory& memory;                  // the crash count and retry pauses; outlives the parts
  EngineEnded engine_ended;            // the runtime's browser process ended
  OpenPopup open_popup;                // a page's new window that becomes a pop-up of ours
  std::wstring zoom_file;  // where the window keeps the zoom the user chose; empty for pop-ups
};

class ViewAdapters {
 public:
  // `hooks` and `queue` must outlive the adapters.
  static std::expected<std::unique_ptr<ViewAdapters>, Error> attach(
      ViewPlace place, const backend::WebViewHooks& hooks, UiQueue& queue);

  // The window's client area changed (physical pixels); the web view's own bounds stay the
  // caller's.
  void resize(const RECT& client);
  // What of the client area the web view itself gets (the scope bar takes the top when shown).
  RECT page_area(const RECT& client) const;

  // Shows the crashed page for `address`, in a web view made again after the runtime ended.
  void show_crashed_page(const std::string& page, const std::string& address);

  // The window is asked to close: the page is asked first; `close` runs when it let go.
  void close_requested(std::function<void()> close);
  // A close asked for above is still going on.
  bool close_underway() const { return closing_->underway(); }

 private:
  ViewAdapters() = default;

  std::unique_ptr<StateAdapters> state_adapters_;
  std::unique_ptr<LocalOriginServer> local_origin_;
  std::unique_ptr<PageRequestBridge> page_requests_;
  std::unique_ptr<NavigationGuard> navigation_;
  std::unique_ptr<NewWindowRouter> new_windows_;
  std::unique_ptr<DownloadSaver> downloads_;
  std::unique_ptr<ContextMenuFilter> context_menu_;
  // The dialogs tell the close flow about the page's question, so they go first.
  std::unique_ptr<PageClosing> closing_;
  std::unique_ptr<ScriptDialogs> dialogs_;
  std::unique_ptr<ScopeBarAdapter> scope_bar_;
  std::unique_ptr<ZoomKeeper> zoom_;
};

}  // namespace shell::webview2
