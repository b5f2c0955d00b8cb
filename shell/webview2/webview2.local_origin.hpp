// The local origin on WebView2: the web view's resource requests for the local origin's host
// are intercepted by a filter and answered by the web view's local-request hook. The runtime
// raises the event on the UI thread; the answer is computed on a worker thread of the system's
// pool under a deferral and handed to the runtime on the UI thread again.
#pragma once

#include <atomic>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/error.hpp"
#include "core/local_origin/local_answer.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.subscription.hpp"

namespace shell::webview2 {

class LocalOriginServer {
 public:
  using Hook = std::function<LocalAnswer(std::string_view request_url)>;

  // Adds the filter `uri_filter` (every kind of request) and starts answering.
  static std::expected<std::unique_ptr<LocalOriginServer>, Error> start(
      ICoreWebView2* webview, ICoreWebView2Environment* environment, const std::wstring& uri_filter,
      Hook hook);

  // Stops answering, and waits (running the message loop, for a bounded time) for answers
  // still being computed, so that the runtime's objects are all released on the UI thread.
  ~LocalOriginServer();
  LocalOriginServer(const LocalOriginServer&) = delete;
  LocalOriginServer& operator=(const LocalOriginServer&) = delete;

 private:
  struct Job;
  LocalOriginServer(ICoreWebView2* webview, ICoreWebView2Environment* environment, Hook hook);
  HRESULT on_request(ICoreWebView2WebResourceRequestedEventArgs* args);
  void finish(Job* job);
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  ComPtr<ICoreWebView2> webview_;
  ComPtr<ICoreWebView2Environment> environment_;
  Hook hook_;
  std::wstring filter_;
  Subscription requested_;
  HWND window_ = nullptr;  // message-only: where workers hand their answers back
  std::atomic<int> in_flight_{0};
};

}  // namespace shell::webview2
