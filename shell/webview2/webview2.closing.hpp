// Closing a window whose web view shows a page (core/closing/close_flow): the controller's
// Close runs no beforeunload, so the window first navigates the page to about:blank, through
// the navigation handlers like any navigation, and the page may ask (ScriptDialogOpening,
// through webview2.script_dialogs). The window closes when that navigation has ended, when the
// user chose to leave, or when the page gave no sign within the limit; a user who stays keeps
// the page, since the runtime cancels the navigation then.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>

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

  // The window is asked to close; `close` runs (once, outside the runtime's handlers where the
  // caller's close is posted) when it may.
  void request(std::function<void()> close);
  // The page's beforeunload question is shown, and the user's answer.
  void question_shown();
  void question_answered(bool left);

 private:
  explicit PageClosing(ICoreWebView2* webview) : webview_(ComPtr<ICoreWebView2>::share(webview)) {}
  void step(CloseEvent event);
  HRESULT on_starting(ICoreWebView2NavigationStartingEventArgs* args);
  HRESULT on_completed(ICoreWebView2NavigationCompletedEventArgs* args);

  ComPtr<ICoreWebView2> webview_;
  CloseState state_ = CloseState::open;
  std::function<void()> close_;
  // The navigation away, once the runtime has started it.
  std::optional<std::uint64_t> away_id_;
  win32::Later limit_;
  Subscription starting_;
  Subscription completed_;
};

}  // namespace shell::webview2
