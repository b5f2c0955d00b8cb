#include "webview2/webview2.local_origin.hpp"

#include <windows.h>

#include <shlwapi.h>

#include <chrono>

#include "core/local_origin/http_response.hpp"
#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.message_pump.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.message_window.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

constexpr wchar_t kWindowClass[] = L"qiro.webview2.local_origin";
constexpr UINT kAnswerReady = WM_APP + 1;

using RequestedHandler = Callback<ICoreWebView2WebResourceRequestedEventHandler,
                                  IID_ICoreWebView2WebResourceRequestedEventHandler, ICoreWebView2*,
                                  ICoreWebView2WebResourceRequestedEventArgs*>;

}  // namespace

// One request in flight. The worker reads `hook` and `url` and writes `answer`; everything of
// the runtime's stays on the UI thread, which takes the job back once the answer is there.
struct LocalOriginServer::Job {
  LocalOriginServer* server;
  Hook hook;
  std::string url;
  LocalAnswer answer;
  ComPtr<ICoreWebView2WebResourceRequestedEventArgs> args;
  ComPtr<ICoreWebView2Deferral> deferral;
};

LocalOriginServer::LocalOriginServer(ICoreWebView2* webview, ICoreWebView2Environment* environment,
                                     Hook hook)
    : webview_(ComPtr<ICoreWebView2>::share(webview)),
      environment_(ComPtr<ICoreWebView2Environment>::share(environment)),
      hook_(std::move(hook)) {}

std::expected<std::unique_ptr<LocalOriginServer>, Error> LocalOriginServer::start(
    ICoreWebView2* webview, ICoreWebView2Environment* environment, const std::wstring& uri_filter,
    Hook hook) {
  std::unique_ptr<LocalOriginServer> server(
      new LocalOriginServer(webview, environment, std::move(hook)));
  server->window_ = win32::create_message_window(kWindowClass, window_procedure, server.get());
  if (server->window_ == nullptr)
    return std::unexpected(Error{ErrorKind::runtime, "cannot create the local origin's window: " +
                                                         win32::os_error_text(GetLastError())});

  HRESULT result = webview->AddWebResourceRequestedFilter(uri_filter.c_str(),
                                                          COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  if (FAILED(result))
    return std::unexpected(Error{ErrorKind::runtime, "cannot filter the local origin's requests: " +
                                                         win32::hresult_text(result)});
  server->filter_ = uri_filter;
  LocalOriginServer* self = server.get();
  auto handler = ComPtr<RequestedHandler>::adopt(new RequestedHandler(
      [self](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
        return self->on_request(args);
      }));
  auto subscription = Subscription::add(webview, &ICoreWebView2::add_WebResourceRequested,
                                        &ICoreWebView2::remove_WebResourceRequested, handler);
  if (!subscription)
    return std::unexpected(
        Error{ErrorKind::runtime,
              "cannot answer the local origin: " + win32::hresult_text(subscription.error())});
  server->requested_ = std::move(*subscription);
  return server;
}

LocalOriginServer::~LocalOriginServer() {
  requested_ = Subscription();
  if (!filter_.empty())
    webview_->RemoveWebResourceRequestedFilter(filter_.c_str(),
                                               COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  // Answers are quick to compute; a few seconds is far more than any needs.
  pump_messages_until([this] { return in_flight_.load() == 0; }, std::chrono::seconds(5));
  if (window_ != nullptr)
    DestroyWindow(window_);
}

HRESULT LocalOriginServer::on_request(ICoreWebView2WebResourceRequestedEventArgs* args) {
  ComPtr<ICoreWebView2WebResourceRequest> request;
  CoTaskString uri;
  if (args == nullptr || FAILED(args->get_Request(request.put())) || !request ||
      FAILED(request->get_Uri(uri.put())))
    return E_INVALIDARG;
  auto* job = new Job{this,
                      hook_,
                      win32::from_wide_lossy(uri.value()),
                      {},
                      ComPtr<ICoreWebView2WebResourceRequestedEventArgs>::share(args),
                      {}};
  if (FAILED(args->GetDeferral(job->deferral.put()))) {
    // Without a deferral the answer must be there before this returns.
    job->answer = job->hook(job->url);
    finish(job);
    return S_OK;
  }
  ++in_flight_;
  const BOOL submitted = TrySubmitThreadpoolCallback(
      [](PTP_CALLBACK_INSTANCE, void* context) {
        auto* job = static_cast<Job*>(context);
        job->answer = job->hook(job->url);
        // The window outlives every job in flight (the destructor waits for them).
        PostMessageW(job->server->window_, kAnswerReady, 0, reinterpret_cast<LPARAM>(job));
      },
      job, nullptr);
  if (!submitted) {
    --in_flight_;
    job->answer = job->hook(job->url);
    finish(job);
  }
  return S_OK;
}

void LocalOriginServer::finish(Job* job) {
  const LocalAnswer& answer = job->answer;
  IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(answer.body.data()),
                                      static_cast<UINT>(answer.body.size()));
  const std::wstring reason = win32::to_wide(reason_phrase(answer.status)).value_or(L"");
  const std::wstring headers = win32::to_wide(header_block(answer.headers)).value_or(L"");
  ComPtr<ICoreWebView2WebResourceResponse> response;
  if (stream != nullptr &&
      SUCCEEDED(environment_->CreateWebResourceResponse(stream, answer.status, reason.c_str(),
                                                        headers.c_str(), response.put())))
    job->args->put_Response(response.get());
  if (stream != nullptr)
    stream->Release();
  if (job->deferral)
    job->deferral->Complete();
  delete job;
}

LRESULT CALLBACK LocalOriginServer::window_procedure(HWND window, UINT message, WPARAM wparam,
                                                     LPARAM lparam) {
  if (message == kAnswerReady) {
    auto* job = reinterpret_cast<Job*>(lparam);
    LocalOriginServer* server = job->server;
    server->finish(job);
    --server->in_flight_;
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace shell::webview2
