/*
 * Carries one WebResourceRequested event between the fake runtime and the client's handler. The
 * handler reads the request from the args, stores a response there and may take a deferral;
 * completing the deferral leads back to the args, which post the continuation registered with
 * them. Living responses are listed in a process-wide registry, so that a pointer handed in by the
 * client can be recognised before it is used as the concrete class.
 */
#include "resource_request.hpp"

#include <mutex>
#include <set>

#include "caller_thread.hpp"
#include "com_strings.hpp"
#include "json_lines_log.hpp"
#include "play_loop.hpp"
#include "runtime_rules.hpp"

namespace fake_webview2 {
namespace {

// Addresses only, no references: being listed here does not keep a response alive.
struct Responses {
  std::mutex lock;
  std::set<const WebResourceResponse*> alive;
};

Responses& responses() {
  // Never deleted, so a response released during static destruction still finds a usable mutex and
  // set.
  static Responses* all = new Responses;
  return *all;
}

// More than any page of ours; a stream that never ends stops here.
constexpr std::size_t kMostBodyBytes = 64 * 1024 * 1024;

}  // namespace

HRESULT WebResourceRequest::get_Uri(LPWSTR* uri) {
  if (played_to_fail("ICoreWebView2WebResourceRequest::get_Uri")) {
    return E_FAIL;
  }
  return hand_out(uri_, uri);
}
HRESULT WebResourceRequest::put_Uri(LPCWSTR uri) {
  if (uri == nullptr) {
    return E_INVALIDARG;
  }
  uri_ = uri;
  return S_OK;
}
HRESULT WebResourceRequest::get_Method(LPWSTR* method) {
  return hand_out(method_, method);
}
HRESULT WebResourceRequest::put_Method(LPCWSTR method) {
  if (method == nullptr) {
    return E_INVALIDARG;
  }
  method_ = method;
  return S_OK;
}
HRESULT WebResourceRequest::get_Content(IStream** content) {
  // A GET has no body.
  if (content == nullptr) {
    return E_POINTER;
  }
  *content = nullptr;
  return S_OK;
}
HRESULT WebResourceRequest::put_Content(IStream*) {
  return unsupported("ICoreWebView2WebResourceRequest::put_Content");
}
HRESULT WebResourceRequest::get_Headers(IUnknown**) {
  return unsupported("ICoreWebView2WebResourceRequest::get_Headers");
}

WebResourceResponse::WebResourceResponse(IStream* content, int status, std::wstring reason,
                                         std::wstring headers)
    : content_(content, "IStream"),
      status_(status),
      reason_(std::move(reason)),
      headers_(std::move(headers)) {
  std::lock_guard guard(responses().lock);
  responses().alive.insert(this);
}

WebResourceResponse::~WebResourceResponse() {
  std::lock_guard guard(responses().lock);
  responses().alive.erase(this);
}

// The cast only yields an address to look up; nothing is read through it here. A null pointer or
// another implementation's object is not in the set and gives null.
WebResourceResponse* WebResourceResponse::ours(ICoreWebView2WebResourceResponse* response) {
  auto* candidate = static_cast<WebResourceResponse*>(response);
  std::lock_guard guard(responses().lock);
  return responses().alive.contains(candidate) ? candidate : nullptr;
}

HRESULT WebResourceResponse::get_Content(IStream** content) {
  if (content == nullptr) {
    return E_POINTER;
  }
  *content = content_.get();
  // The caller gets a reference of its own; a response without content gives null and S_OK.
  if (*content != nullptr) {
    (*content)->AddRef();
  }
  return S_OK;
}
HRESULT WebResourceResponse::put_Content(IStream* content) {
  content_ = Held<IStream>(content, "IStream");
  return S_OK;
}
HRESULT WebResourceResponse::get_Headers(IUnknown**) {
  return unsupported("ICoreWebView2WebResourceResponse::get_Headers");
}
HRESULT WebResourceResponse::get_StatusCode(int* status) {
  if (status == nullptr) {
    return E_POINTER;
  }
  *status = status_;
  return S_OK;
}
HRESULT WebResourceResponse::put_StatusCode(int status) {
  status_ = status;
  return S_OK;
}
HRESULT WebResourceResponse::get_ReasonPhrase(LPWSTR* reason) {
  return hand_out(reason_, reason);
}
HRESULT WebResourceResponse::put_ReasonPhrase(LPCWSTR reason) {
  // Null means an empty phrase here, whereas the request's setters refuse null.
  reason_ = reason == nullptr ? L"" : reason;
  return S_OK;
}

// Reads from the stream's current position and moves it, so a second call gets only what is left
// unless someone seeks back.
std::string WebResourceResponse::read_body() {
  std::string body;
  if (!content_) {
    return body;
  }
  char chunk[16384];
  while (body.size() < kMostBodyBytes) {
    // Zero beforehand, so a failing Read that leaves it untouched appends nothing.
    ULONG got = 0;
    const HRESULT result = content_.get()->Read(chunk, sizeof chunk, &got);
    body.append(chunk, got);
    // Checked after the append, because S_FALSE can come with the last bytes: a body of 20000
    // arrives as 16384 and then 3616. The size limit is tested before each read, so short reads
    // can pass it by less than one chunk.
    if (FAILED(result) || result == S_FALSE || got == 0) {
      break;
    }
  }
  return body;
}

HRESULT Deferral::Complete() {
  return args_->complete();
}

WebResourceRequestedEventArgs::WebResourceRequestedEventArgs(
    std::wstring uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context)
    : request_(make<WebResourceRequest>(std::move(uri))), context_(context) {}

HRESULT WebResourceRequestedEventArgs::get_Request(ICoreWebView2WebResourceRequest** request) {
  return request_.hand_out(request);
}
HRESULT WebResourceRequestedEventArgs::get_Response(ICoreWebView2WebResourceResponse** response) {
  return response_.hand_out(response);
}
HRESULT WebResourceRequestedEventArgs::put_Response(ICoreWebView2WebResourceResponse* response) {
  if (called_from_another_thread("ICoreWebView2WebResourceRequestedEventArgs::put_Response")) {
    return RPC_E_WRONG_THREAD;
  }
  // Null withdraws a response set earlier.
  if (response == nullptr) {
    response_ = Ref<WebResourceResponse>();
    return S_OK;
  }
  WebResourceResponse* mine = WebResourceResponse::ours(response);
  // A refused response leaves the one set before in place.
  if (mine == nullptr) {
    Record("foreign_response").write();
    return E_INVALIDARG;
  }
  response_ = Ref<WebResourceResponse>(mine);
  return S_OK;
}
HRESULT WebResourceRequestedEventArgs::GetDeferral(ICoreWebView2Deferral** deferral) {
  if (deferral == nullptr) {
    return E_POINTER;
  }
  // Only the first deferral enters the ledger; later calls give further Deferral objects that
  // complete the same args.
  if (!deferred_) {
    ledger_ = deferral_taken("WebResourceRequested");
  }
  deferred_ = true;
  return make<Deferral>(this).hand_out(deferral);
}
HRESULT WebResourceRequestedEventArgs::get_ResourceContext(
    COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context) {
  if (context == nullptr) {
    return E_POINTER;
  }
  *context = context_;
  return S_OK;
}

// Must be set before complete() runs: a function registered afterwards is stored but not called.
void WebResourceRequestedEventArgs::when_completed(std::function<void()> next) {
  std::lock_guard guard(lock_);
  when_completed_ = std::move(next);
}

bool WebResourceRequestedEventArgs::completed_on_caller_thread() const {
  std::lock_guard guard(lock_);
  return completed_on_caller_thread_;
}

HRESULT WebResourceRequestedEventArgs::complete() {
  // Refused before any state changes, so the deferral can still be completed from the right
  // thread.
  if (called_from_another_thread("ICoreWebView2Deferral::Complete")) {
    return RPC_E_WRONG_THREAD;
  }
  std::function<void()> next;
  {
    std::lock_guard guard(lock_);
    // The ledger is asked first, so it hears of a repeated completion too; the second one gets
    // ERROR_INVALID_STATE and posts nothing.
    if (!deferral_completed(ledger_) || completed_) {
      return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    }
    completed_ = true;
    completed_on_caller_thread_ = on_caller_thread();
    next = std::move(when_completed_);
  }
  // Posted with lock_ released, so the continuation can call completed_on_caller_thread() without
  // waiting on this call.
  if (next) {
    post_later(std::move(next));
  }
  return S_OK;
}

}  // namespace fake_webview2
