// Closing a window whose web view shows a page (core/closing/close_flow): the controller's
// Close runs no beforeunload, so the window first navigates the page to about:blank, through
// the navigation handlers like any navigation. The runtime runs the page's beforeunload before
// that navigation starts, and with the default dialogs off the page's question comes as
// ScriptDialogOpening (webview2.script_dialogs). The navigation away is cancelled as it starts,
// always: by then the page has let go and the window closes, or the user is still being asked
// or chose to stay (a runtime may start it whatever the answer), and the page stays as it is.
// A page that gives no sign within the limit does not keep the window open.
#pragma once

#include <expected>
#include <functional>
#include <memory>

#include "core/closing/close_flow.hpp"
#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.subscription.hpp"
#include "win32/win32.later.hpp"

namespace shell::webview2 {

class PageClosing {
 public:
  static std::expected<std::unique_ptr<PageClosing>, Error> start(ICoreWebView2* webview);
  PageClosing(const PageClosing&) = delete;
  PageClosing& operator=(const PageClosing&) = delete;

  // The window is asked to close; `close` runs (once) when it may, possibly inside a runtime
  // handler, so it only posts the close.
  void request(std::function<void()> close);
  // The page's beforeunload question is shown, and the user's answer.
  void question_shown();
  void question_answered(bool left);
  // A close was asked for and neither carried out nor given up (the user stayed).
  bool underway() const {
    return state_ == CloseState::leaving || state_ == CloseState::asking ||
           state_ == CloseState::closed;
  }

 private:
  explicit PageClosing(ICoreWebView2* webview) : webview_(ComPtr<ICoreWebView2>::share(webview)) {}
  void step(CloseEvent event);
  HRESULT on_starting(ICoreWebView2NavigationStartingEventArgs* args);

  ComPtr<ICoreWebView2> webview_;
  CloseState state_ = CloseState::open;
  std::function<void()> close_;
  // A navigation away was asked for and has not started yet.
  bool away_pending_ = false;
  win32::Later limit_;
  Subscription starting_;
};

}  // namespace shell::webview2
