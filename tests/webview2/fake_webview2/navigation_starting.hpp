// The args of one NavigationStarting event: where the navigation goes, what started it, and
// whether the client cancelled it.
#pragma once

#include <string>

#include "com_object.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

class NavigationStartingEventArgs final
    : public ComObject<NavigationStartingEventArgs, ICoreWebView2NavigationStartingEventArgs> {
 public:
  static constexpr const char* kName = "NavigationStartingEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2NavigationStartingEventArgs};

  NavigationStartingEventArgs(std::wstring uri, bool user_initiated, bool redirected,
                              UINT64 navigation_id)
      : uri_(std::move(uri)),
        user_initiated_(user_initiated),
        redirected_(redirected),
        navigation_id_(navigation_id) {}

  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* is_user_initiated) override;
  HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* is_redirected) override;
  HRESULT STDMETHODCALLTYPE get_RequestHeaders(IUnknown** request_headers) override;
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) override;
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) override;
  HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* navigation_id) override;

  bool cancelled() const { return cancel_; }
  const std::wstring& uri() const { return uri_; }

 private:
  std::wstring uri_;
  bool user_initiated_;
  bool redirected_;
  UINT64 navigation_id_;
  bool cancel_ = false;
};

}  // namespace fake_webview2
