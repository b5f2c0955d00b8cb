// The objects of one WebResourceRequested event: the request (a GET of a URI), the response the
// client makes with CreateWebResourceResponse, the deferral it may take, and the event's args
// that tie them together.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "com_object.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

class WebResourceRequest final
    : public ComObject<WebResourceRequest, ICoreWebView2WebResourceRequest> {
 public:
  static constexpr const char* kName = "WebResourceRequest";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2WebResourceRequest};

  explicit WebResourceRequest(std::wstring uri) : uri_(std::move(uri)) {}

  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR uri) override;
  HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* method) override;
  HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR method) override;
  HRESULT STDMETHODCALLTYPE get_Content(IStream** content) override;
  HRESULT STDMETHODCALLTYPE put_Content(IStream* content) override;
  HRESULT STDMETHODCALLTYPE get_Headers(IUnknown** headers) override;

 private:
  std::wstring uri_;
  std::wstring method_ = L"GET";
};

class WebResourceResponse final
    : public ComObject<WebResourceResponse, ICoreWebView2WebResourceResponse> {
 public:
  static constexpr const char* kName = "WebResourceResponse";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2WebResourceResponse};

  WebResourceResponse(IStream* content, int status, std::wstring reason, std::wstring headers);
  ~WebResourceResponse();

  // The response behind an interface pointer, when it is one the double made.
  static WebResourceResponse* ours(ICoreWebView2WebResourceResponse* response);

  HRESULT STDMETHODCALLTYPE get_Content(IStream** content) override;
  HRESULT STDMETHODCALLTYPE put_Content(IStream* content) override;
  HRESULT STDMETHODCALLTYPE get_Headers(IUnknown** headers) override;
  HRESULT STDMETHODCALLTYPE get_StatusCode(int* status) override;
  HRESULT STDMETHODCALLTYPE put_StatusCode(int status) override;
  HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR* reason) override;
  HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR reason) override;

  int status() const { return status_; }
  const std::wstring& reason() const { return reason_; }
  const std::wstring& headers() const { return headers_; }
  // The body as the engine would read it: the content stream from where it stands to its end.
  std::string read_body();

 private:
  Held<IStream> content_;
  int status_;
  std::wstring reason_;
  std::wstring headers_;
};

class WebResourceRequestedEventArgs;

class Deferral final : public ComObject<Deferral, ICoreWebView2Deferral> {
 public:
  static constexpr const char* kName = "Deferral";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2Deferral};

  explicit Deferral(WebResourceRequestedEventArgs* args) : args_(args) {}

  HRESULT STDMETHODCALLTYPE Complete() override;

 private:
  Ref<WebResourceRequestedEventArgs> args_;
};

class WebResourceRequestedEventArgs final
    : public ComObject<WebResourceRequestedEventArgs, ICoreWebView2WebResourceRequestedEventArgs> {
 public:
  static constexpr const char* kName = "WebResourceRequestedEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2WebResourceRequestedEventArgs};

  WebResourceRequestedEventArgs(std::wstring uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context);

  HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** request) override;
  HRESULT STDMETHODCALLTYPE get_Response(ICoreWebView2WebResourceResponse** response) override;
  HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* response) override;
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override;
  HRESULT STDMETHODCALLTYPE
  get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context) override;

  // Whether the client took a deferral; GetDeferral is only called inside the handler.
  bool deferred() const { return deferred_; }
  bool completed_on_caller_thread() const;
  WebResourceResponse* response() const { return response_.get(); }
  // Posted to the caller thread once the deferral is completed (which may happen on any thread).
  void when_completed(std::function<void()> next);

 private:
  friend class Deferral;
  HRESULT complete();

  Ref<WebResourceRequest> request_;
  Ref<WebResourceResponse> response_;
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT context_;
  bool deferred_ = false;
  std::uint64_t ledger_ = 0;  // the deferral's entry in runtime_rules, once taken
  mutable std::mutex lock_;
  bool completed_ = false;
  bool completed_on_caller_thread_ = false;
  std::function<void()> when_completed_;
};

}  // namespace fake_webview2
