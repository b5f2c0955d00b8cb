// A page's request for a new window on WebView2 (window.open, target=_blank, the engine's own
// "open link in new window"): the runtime raises NewWindowRequested with the address, the
// user's gesture and the window features; the new-window hook reads the features, the
// navigation hook judges the request, and the adapter opens a pop-up window of the client, hands
// the address out, or lets no window open at all. The runtime's own pop-up never opens.
#pragma once

#include <expected>
#include <functional>
#include <memory>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.subscription.hpp"
#include "webview2/webview2.ui_queue.hpp"

namespace shell::webview2 {

// Opens the client's pop-up window for the request in `args` (taking the event's deferral), as
// `popup` says.
using OpenPopup =
    std::function<void(ICoreWebView2NewWindowRequestedEventArgs* args, const PopupWindow& popup)>;

class NewWindowRouter {
 public:
  // `hooks` and `queue` must outlive the router.
  static std::expected<std::unique_ptr<NewWindowRouter>, Error> start(
      ICoreWebView2* webview, const backend::NavigationHooks& hooks, UiQueue& queue,
      OpenPopup open_popup);
  ~NewWindowRouter();
  NewWindowRouter(const NewWindowRouter&) = delete;
  NewWindowRouter& operator=(const NewWindowRouter&) = delete;

 private:
  NewWindowRouter(ICoreWebView2* webview, const backend::NavigationHooks& hooks, UiQueue& queue,
                  OpenPopup open_popup);
  HRESULT on_requested(ICoreWebView2NewWindowRequestedEventArgs* args);

  ComPtr<ICoreWebView2> webview_;
  const backend::NavigationHooks& hooks_;
  UiQueue& queue_;
  OpenPopup open_popup_;
  Subscription requested_;
};

}  // namespace shell::webview2
