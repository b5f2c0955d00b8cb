// The bar above a page that is not the installation's (win32.scope_bar), following each
// document the web view commits: shown with the page's origin for a page of another site,
// gone on the installation's pages. The web view is laid out below it (page_area).
#pragma once

#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.subscription.hpp"
#include "win32/win32.scope_bar.hpp"

namespace shell::webview2 {

class ScopeBarAdapter {
 public:
  // `hooks` must outlive the adapter. Without a bar window the adapter still runs and shows
  // nothing.
  static std::expected<std::unique_ptr<ScopeBarAdapter>, Error> start(
      ICoreWebView2Controller* controller, ICoreWebView2* webview, HWND window,
      std::vector<std::string> languages, const backend::NavigationHooks& hooks);
  ScopeBarAdapter(const ScopeBarAdapter&) = delete;
  ScopeBarAdapter& operator=(const ScopeBarAdapter&) = delete;

  // What of the client area `client` the web view gets: all of it but the bar's strip.
  RECT page_area(const RECT& client) const;
  // The window's client area changed (physical pixels).
  void resize(const RECT& client);

 private:
  ScopeBarAdapter(ICoreWebView2Controller* controller, ICoreWebView2* webview, HWND window,
                  std::vector<std::string> languages, const backend::NavigationHooks& hooks)
      : controller_(ComPtr<ICoreWebView2Controller>::share(controller)),
        webview_(ComPtr<ICoreWebView2>::share(webview)),
        window_(window),
        languages_(std::move(languages)),
        hooks_(hooks) {}
  void document_committed();
  void back();

  ComPtr<ICoreWebView2Controller> controller_;
  ComPtr<ICoreWebView2> webview_;
  HWND window_;
  std::vector<std::string> languages_;
  const backend::NavigationHooks& hooks_;
  std::wstring back_url_;
  std::unique_ptr<win32::ScopeBar> bar_;
  Subscription content_loading_;
};

}  // namespace shell::webview2
