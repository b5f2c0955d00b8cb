#include "webview2/webview2.view_content.hpp"

#include <utility>

#include "webview2/webview2.web_view_setup.hpp"

namespace shell::webview2 {

ViewContent::ViewContent(HWND window, ICoreWebView2Controller* controller)
    : window_(window), controller_(ComPtr<ICoreWebView2Controller>::share(controller)) {}

ViewContent::~ViewContent() {
  adapters_.reset();
  if (controller_)
    controller_->Close();
  webview_.reset();
  controller_.reset();
}

std::expected<void, Error> ViewContent::prepare() {
  if (const HRESULT result = controller_->get_CoreWebView2(webview_.put());
      FAILED(result) || !webview_)
    return std::unexpected(
        step_failed("reaching the web view", FAILED(result) ? result : E_POINTER));
  return apply_settings(webview_.get());
}

std::expected<void, Error> ViewContent::attach(ViewPlace place, const backend::WebViewHooks& hooks,
                                               UiQueue& queue) {
  place.controller = controller_.get();
  place.webview = webview_.get();
  place.window = window_;
  auto adapters = ViewAdapters::attach(std::move(place), hooks, queue);
  if (!adapters)
    return std::unexpected(adapters.error());
  adapters_ = std::move(*adapters);
  return {};
}

void ViewContent::fit_to_window() {
  RECT client{};
  GetClientRect(window_, &client);
  resize(client);
  if (IsIconic(window_))
    set_visible(false);
  else if (GetForegroundWindow() == window_ || GetActiveWindow() == window_ ||
           GetFocus() == window_)
    focus();
}

void ViewContent::resize(const RECT& bounds) {
  controller_->put_Bounds(adapters_ ? adapters_->page_area(bounds) : bounds);
  if (adapters_)
    adapters_->resize(bounds);
}

void ViewContent::set_visible(bool visible) {
  controller_->put_IsVisible(visible ? TRUE : FALSE);
}

void ViewContent::focus() {
  controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
}

void ViewContent::parent_moved() {
  controller_->NotifyParentWindowPositionChanged();
}

void ViewContent::close_requested() {
  const HWND window = window_;
  const auto close = [window] { PostMessageW(window, win32::kCloseAllowed, 0, 0); };
  if (adapters_)
    adapters_->close_requested(close);
  else
    close();
}

}  // namespace shell::webview2
