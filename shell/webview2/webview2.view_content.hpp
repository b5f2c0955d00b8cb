// What fills a window of the backend, the main window and a page's pop-up alike: the controller
// the runtime made in the window, its web view with our settings, and our parts on it
// (webview2.view_adapters). It lays the web view and our bars and lines out in the window's
// client area, and takes what the window tells it (its size, minimising, focus, moves, and the
// close request, which asks the page first). The engine and the pop-ups each make one per web
// view and add only what is theirs: how the controller is waited for, the page script's wait,
// and what the end of the runtime's browser process means.
#pragma once

#include <windows.h>

#include <expected>
#include <memory>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.ui_queue.hpp"
#include "webview2/webview2.view_adapters.hpp"
#include "win32/win32.engine_interface.hpp"

namespace shell::webview2 {

// The runtime's answer to CreateCoreWebView2Controller.
using ControllerCompleted = Callback<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                                     IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                                     HRESULT, ICoreWebView2Controller*>;

class ViewContent final : public win32::WindowContent {
 public:
  // The content of `window` with the controller the runtime made in it.
  ViewContent(HWND window, ICoreWebView2Controller* controller);
  // Our parts go first, each removing its handlers, then the controller closes the web view.
  ~ViewContent() override;
  ViewContent(const ViewContent&) = delete;
  ViewContent& operator=(const ViewContent&) = delete;

  // Reaches the controller's web view and gives it our settings, which count from its first
  // document.
  std::expected<void, Error> prepare();
  // Adds our parts to the web view; `place` gives what they need besides the web view and its
  // window, which are this content's. `hooks` and `queue` must outlive the content.
  std::expected<void, Error> attach(ViewPlace place, const backend::WebViewHooks& hooks,
                                    UiQueue& queue);
  // The web view takes the window's state: its client area, hidden while the window is
  // minimised, and the keyboard focus when the window is the active one.
  void fit_to_window();

  HWND window() const { return window_; }
  ICoreWebView2* webview() const { return webview_.get(); }
  // Our parts, or nullptr until attach() has added them.
  ViewAdapters* adapters() const { return adapters_.get(); }

  void resize(const RECT& bounds) override;
  void set_visible(bool visible) override;
  void focus() override;
  void parent_moved() override;
  // The page is asked first; once it lets go, the window may close (kCloseAllowed).
  void close_requested() override;

 private:
  HWND window_;
  ComPtr<ICoreWebView2Controller> controller_;
  ComPtr<ICoreWebView2> webview_;
  std::unique_ptr<ViewAdapters> adapters_;
};

}  // namespace shell::webview2
