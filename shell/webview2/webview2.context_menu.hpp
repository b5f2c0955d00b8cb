// The web view's context menu on WebView2: ContextMenuRequested (ICoreWebView2_11, runtimes of
// SDK 1.0.1185.39 on) hands over the items the runtime is about to show; the context-menu hook
// says which stay, and the adapter removes the others, in submenus too, and lets the runtime show
// the rest. Older runtimes raise no such event: their default menu stays as it is
// (docs/architecture.md says what it offers and where its entries lead).
#pragma once

#include <expected>
#include <memory>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.subscription.hpp"

namespace shell::webview2 {

class ContextMenuFilter {
 public:
  // Nothing (and no error) when the runtime lacks ICoreWebView2_11. `hook` must outlive the
  // filter.
  static std::expected<std::unique_ptr<ContextMenuFilter>, Error> start(
      ICoreWebView2* webview, const backend::ContextMenuHook& hook);
  ~ContextMenuFilter();
  ContextMenuFilter(const ContextMenuFilter&) = delete;
  ContextMenuFilter& operator=(const ContextMenuFilter&) = delete;

 private:
  ContextMenuFilter(ComPtr<ICoreWebView2_11> webview, const backend::ContextMenuHook& hook);
  HRESULT on_requested(ICoreWebView2ContextMenuRequestedEventArgs* args);

  ComPtr<ICoreWebView2_11> webview_;
  const backend::ContextMenuHook& hook_;
  Subscription requested_;
};

}  // namespace shell::webview2
