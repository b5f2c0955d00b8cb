// The local origin on WebView2: the web view's resource requests for the local origin's host
// are intercepted by a filter and answered by the web view's local-request hook. The runtime
// raises the event on the UI thread; the answer is computed on a worker thread of the system's
// pool under a deferral and handed to the runtime on the UI thread again. Every request the
// filter takes gets an answer: one left without would go on to the network.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/error.hpp"
#include "core/local_origin/local_answer.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.subscription.hpp"

namespace shell::webview2 {

class LocalOriginServer {
 public:
  using Hook = std::function<LocalAnswer(std::string_view request_url)>;

  // Adds the filter `uri_filter` (every kind of request; on ICoreWebView2_22 also those of
  // shared and service workers and of frames of other origins) and starts answering.
  static std::expected<std::unique_ptr<LocalOriginServer>, Error> start(
      ICoreWebView2* webview, ICoreWebView2Environment* environment, const std::wstring& uri_filter,
      Hook hook);

  // Stops answering. Answers still being computed are waited for (a bounded time, without
  // running the message loop: this runs inside the window's destruction), and every request
  // still waiting gets its answer, or the server error when it is not there, on this thread.
  ~LocalOriginServer();
  LocalOriginServer(const LocalOriginServer&) = delete;
  LocalOriginServer& operator=(const LocalOriginServer&) = delete;

 private:
  struct Work;
  struct Workers;
  struct Waiting {
    std::shared_ptr<Work> work;
    ComPtr<ICoreWebView2WebResourceRequestedEventArgs> args;
    ComPtr<ICoreWebView2Deferral> deferral;
  };

  LocalOriginServer(ICoreWebView2* webview, ICoreWebView2Environment* environment, Hook hook);
  HRESULT on_request(ICoreWebView2WebResourceRequestedEventArgs* args);
  // Hands `answer` to the runtime; the server error when it cannot be made.
  void respond(ICoreWebView2WebResourceRequestedEventArgs* args, const LocalAnswer& answer);
  void finish(std::uint64_t id);
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  ComPtr<ICoreWebView2> webview_;
  ComPtr<ICoreWebView2Environment> environment_;
  Hook hook_;
  std::wstring filter_;
  bool filter_with_source_kinds_ = false;
  Subscription requested_;
  HWND window_ = nullptr;  // message-only: where workers hand their answers back
  std::shared_ptr<Workers> workers_;
  std::unordered_map<std::uint64_t, Waiting> waiting_;  // by id, until answered
  std::uint64_t next_id_ = 1;
};

}  // namespace shell::webview2
