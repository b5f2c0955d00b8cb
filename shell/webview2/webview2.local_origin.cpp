#include "webview2/webview2.local_origin.hpp"

#include <windows.h>

#include <shlwapi.h>

#include <chrono>

#include "core/local_origin/http_response.hpp"
#include "webview2/webview2.com_object.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.message_window.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

constexpr wchar_t kWindowClass[] = L"qiro.webview2.local_origin";
constexpr UINT kAnswerReady = WM_APP + 1;
// Answers are quick to compute; a few seconds is far more than any needs.
constexpr std::chrono::seconds kLongestAnswer{5};
// Whose requests the filter takes on ICoreWebView2_22: the documents (with their frames of any
// origin and dedicated workers), shared workers and service workers.
constexpr auto kSourceKinds = static_cast<COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS>(
    COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_DOCUMENT |
    COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_SHARED_WORKER |
    COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_SERVICE_WORKER);

using RequestedHandler = Callback<ICoreWebView2WebResourceRequestedEventHandler,
                                  IID_ICoreWebView2WebResourceRequestedEventHandler, ICoreWebView2*,
                                  ICoreWebView2WebResourceRequestedEventArgs*>;

}  // namespace

// What a worker reads and writes; nothing of the runtime's. Shared with the worker, which may
// still run when the server has gone.
struct LocalOriginServer::Work {
  std::uint64_t id = 0;
  Hook hook;
  std::string url;
  LocalAnswer answer;
  bool done = false;  // under Workers::lock
  std::shared_ptr<Workers> workers;
};

// The workers under way and where they report; `window` is null once the server stops.
struct LocalOriginServer::Workers {
  std::mutex lock;
  std::condition_variable idle;
  int computing = 0;
  HWND window = nullptr;
};

LocalOriginServer::LocalOriginServer(ICoreWebView2* webview, ICoreWebView2Environment* environment,
                                     Hook hook)
    : webview_(ComPtr<ICoreWebView2>::share(webview)),
      environment_(ComPtr<ICoreWebView2Environment>::share(environment)),
      hook_(std::move(hook)),
      workers_(std::make_shared<Workers>()) {}

std::expected<std::unique_ptr<LocalOriginServer>, Error> LocalOriginServer::start(
    ICoreWebView2* webview, ICoreWebView2Environment* environment, const std::wstring& uri_filter,
    Hook hook) {
  std::unique_ptr<LocalOriginServer> server(
      new LocalOriginServer(webview, environment, std::move(hook)));
  server->window_ = win32::create_message_window(kWindowClass, window_procedure, server.get());
  if (server->window_ == nullptr)
    return std::unexpected(Error{ErrorKind::runtime, "cannot create the local origin's window: " +
                                                         win32::os_error_text(GetLastError())});
  server->workers_->window = server->window_;

  // The old call takes the requests of the main frame and its frames of the same origin only.
  HRESULT result = E_NOINTERFACE;
  auto newer = ComPtr<ICoreWebView2>::share(webview).query<ICoreWebView2_22>(IID_ICoreWebView2_22);
  if (newer) {
    result = newer->AddWebResourceRequestedFilterWithRequestSourceKinds(
        uri_filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL, kSourceKinds);
    server->filter_with_source_kinds_ = SUCCEEDED(result);
  }
  if (result == E_NOINTERFACE)
    result = webview->AddWebResourceRequestedFilter(uri_filter.c_str(),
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
  if (!filter_.empty()) {
    if (filter_with_source_kinds_) {
      if (auto newer = webview_.query<ICoreWebView2_22>(IID_ICoreWebView2_22))
        newer->RemoveWebResourceRequestedFilterWithRequestSourceKinds(
            filter_.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL, kSourceKinds);
    } else {
      webview_->RemoveWebResourceRequestedFilter(filter_.c_str(),
                                                 COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    }
  }
  {
    // The workers need nothing of this thread, so waiting for them runs no loop. One that is
    // later than that reports to nobody.
    std::unique_lock guard(workers_->lock);
    workers_->idle.wait_for(guard, kLongestAnswer, [this] { return workers_->computing == 0; });
    workers_->window = nullptr;
  }
  // Their messages go with the window; the answers are handed over here.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& [id, request] : waiting) {
    bool done = false;
    {
      std::lock_guard guard(workers_->lock);
      done = request.work->done;
    }
    respond(request.args.get(), done ? request.work->answer : unanswerable_local_request());
    if (request.deferral)
      request.deferral->Complete();
  }
  waiting.clear();
  if (window_ != nullptr)
    DestroyWindow(window_);
}

HRESULT LocalOriginServer::on_request(ICoreWebView2WebResourceRequestedEventArgs* args) {
  if (args == nullptr)
    return E_INVALIDARG;
  ComPtr<ICoreWebView2WebResourceRequest> request;
  CoTaskString uri;
  if (FAILED(args->get_Request(request.put())) || !request || FAILED(request->get_Uri(uri.put()))) {
    respond(args, unanswerable_local_request());
    return S_OK;
  }
  // Every handler of the web view hears every request any filter takes: a request outside the
  // local origin's filter, or one an earlier handler has answered, is not this server's.
  ComPtr<ICoreWebView2WebResourceResponse> answered;
  const std::wstring requested = uri.value();
  if (!requested.starts_with(std::wstring_view(filter_).substr(0, filter_.find(L'*'))) ||
      (SUCCEEDED(args->get_Response(answered.put())) && answered))
    return S_OK;
  auto work = std::make_shared<Work>();
  work->id = next_id_++;
  work->hook = hook_;
  work->url = win32::from_wide_lossy(uri.value());
  work->workers = workers_;
  ComPtr<ICoreWebView2Deferral> deferral;
  if (FAILED(args->GetDeferral(deferral.put())) || !deferral) {
    // Without a deferral the answer must be there before this returns.
    respond(args, work->hook(work->url));
    return S_OK;
  }
  // Held by the pool's callback until it is done.
  auto* handed = new std::shared_ptr<Work>(work);
  {
    std::lock_guard guard(workers_->lock);
    ++workers_->computing;
  }
  const BOOL submitted = TrySubmitThreadpoolCallback(
      [](PTP_CALLBACK_INSTANCE, void* context) {
        std::shared_ptr<Work> work = std::move(*static_cast<std::shared_ptr<Work>*>(context));
        delete static_cast<std::shared_ptr<Work>*>(context);
        LocalAnswer answer = work->hook(work->url);
        Workers& workers = *work->workers;
        std::lock_guard guard(workers.lock);
        work->answer = std::move(answer);
        work->done = true;
        if (workers.window != nullptr)
          PostMessageW(workers.window, kAnswerReady, static_cast<WPARAM>(work->id), 0);
        --workers.computing;
        workers.idle.notify_all();
      },
      handed, nullptr);
  if (!submitted) {
    delete handed;
    {
      std::lock_guard guard(workers_->lock);
      --workers_->computing;
    }
    respond(args, work->hook(work->url));
    deferral->Complete();
    return S_OK;
  }
  const std::uint64_t id = work->id;
  waiting_.emplace(
      id, Waiting{std::move(work), ComPtr<ICoreWebView2WebResourceRequestedEventArgs>::share(args),
                  std::move(deferral)});
  return S_OK;
}

void LocalOriginServer::respond(ICoreWebView2WebResourceRequestedEventArgs* args,
                                const LocalAnswer& answer) {
  const auto response_of = [this](const LocalAnswer& of) {
    ComPtr<ICoreWebView2WebResourceResponse> response;
    IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(of.body.data()),
                                        static_cast<UINT>(of.body.size()));
    const std::wstring reason = win32::to_wide(reason_phrase(of.status)).value_or(L"");
    const std::wstring headers = win32::to_wide(header_block(of.headers)).value_or(L"");
    if (stream != nullptr || of.body.empty())
      environment_->CreateWebResourceResponse(stream, of.status, reason.c_str(), headers.c_str(),
                                              response.put());
    if (stream != nullptr)
      stream->Release();
    return response;
  };
  // Then the short server error, and that without its text, which needs no stream.
  const LocalAnswer unanswerable = unanswerable_local_request();
  ComPtr<ICoreWebView2WebResourceResponse> response = response_of(answer);
  if (!response)
    response = response_of(unanswerable);
  if (!response)
    response = response_of(LocalAnswer{unanswerable.status, unanswerable.headers, {}});
  if (response)
    args->put_Response(response.get());
}

void LocalOriginServer::finish(std::uint64_t id) {
  const auto found = waiting_.find(id);
  if (found == waiting_.end())
    return;
  Waiting request = std::move(found->second);
  waiting_.erase(found);
  respond(request.args.get(), request.work->answer);
  if (request.deferral)
    request.deferral->Complete();
}

LRESULT CALLBACK LocalOriginServer::window_procedure(HWND window, UINT message, WPARAM wparam,
                                                     LPARAM lparam) {
  if (message == kAnswerReady) {
    auto* server = reinterpret_cast<LocalOriginServer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (server != nullptr)
      server->finish(static_cast<std::uint64_t>(wparam));
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace shell::webview2
