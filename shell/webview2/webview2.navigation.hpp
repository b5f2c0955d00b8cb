// Navigations of a web view's top document on WebView2: the runtime raises NavigationStarting
// (for every redirect again), the navigation hook judges it with what the runtime reports and
// the document the web view shows, and the adapter lets it go on, cancels it, or cancels it and
// hands the address to the browser or the system. Frames' navigations (FrameNavigationStarting)
// are not judged: what a frame of the installation's page shows is that page's business.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string_view>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.subscription.hpp"
#include "webview2/webview2.ui_queue.hpp"

namespace shell::webview2 {

// For the verdicts that send an address out of the client: hands the hook's form of `url` to
// the system, which opens the browser or the scheme's handler. Nothing for other verdicts, or
// when the address must not leave. The hand-off runs later through `queue`: the system may
// show UI or pump messages while it looks for the handler, which must not happen inside the
// runtime's event handler that judged the address.
void hand_over_if_sent_out(const backend::NavigationHooks& hooks, UiQueue& queue,
                           NavigationVerdict verdict, std::string_view url);

// Asked first about each navigation, in the same handler: true when it is settled already (the
// client's own page loading, or one of its buttons, which it cancelled), so the policy does not
// judge it.
using SettledFirst = std::function<bool(ICoreWebView2NavigationStartingEventArgs* args)>;

class NavigationGuard {
 public:
  // `hooks` and `queue` must outlive the guard, and whatever `settled_first` uses too.
  static std::expected<std::unique_ptr<NavigationGuard>, Error> start(
      ICoreWebView2* webview, const backend::NavigationHooks& hooks, UiQueue& queue,
      SettledFirst settled_first);
  ~NavigationGuard();
  NavigationGuard(const NavigationGuard&) = delete;
  NavigationGuard& operator=(const NavigationGuard&) = delete;

 private:
  NavigationGuard(ICoreWebView2* webview, const backend::NavigationHooks& hooks, UiQueue& queue,
                  SettledFirst settled_first);
  HRESULT on_starting(ICoreWebView2NavigationStartingEventArgs* args);

  ComPtr<ICoreWebView2> webview_;
  const backend::NavigationHooks& hooks_;
  UiQueue& queue_;
  SettledFirst settled_first_;
  Subscription starting_;
};

}  // namespace shell::webview2
