// The args of the events the runtime raises when something goes wrong with a page: a process
// that failed, a navigation that ended (successfully or not), a document that commits. Each
// holds what the play file said; none has anything for the client to answer.
#pragma once

#include "com_object.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

class ProcessFailedEventArgs final
    : public ComObject<ProcessFailedEventArgs, ICoreWebView2ProcessFailedEventArgs> {
 public:
  static constexpr const char* kName = "ProcessFailedEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2ProcessFailedEventArgs};

  explicit ProcessFailedEventArgs(int kind) : kind_(kind) {}

  HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* value) override;

 private:
  int kind_;
};

class NavigationCompletedEventArgs final
    : public ComObject<NavigationCompletedEventArgs, ICoreWebView2NavigationCompletedEventArgs> {
 public:
  static constexpr const char* kName = "NavigationCompletedEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2NavigationCompletedEventArgs};

  NavigationCompletedEventArgs(bool success, int web_error_status, UINT64 navigation_id)
      : success_(success), status_(web_error_status), navigation_id_(navigation_id) {}

  HRESULT STDMETHODCALLTYPE get_IsSuccess(BOOL* is_success) override;
  HRESULT STDMETHODCALLTYPE
  get_WebErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* web_error_status) override;
  HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* navigation_id) override;

 private:
  bool success_;
  int status_;
  UINT64 navigation_id_;
};

class ContentLoadingEventArgs final
    : public ComObject<ContentLoadingEventArgs, ICoreWebView2ContentLoadingEventArgs> {
 public:
  static constexpr const char* kName = "ContentLoadingEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2ContentLoadingEventArgs};

  ContentLoadingEventArgs(bool error_page, UINT64 navigation_id)
      : error_page_(error_page), navigation_id_(navigation_id) {}

  HRESULT STDMETHODCALLTYPE get_IsErrorPage(BOOL* is_error_page) override;
  HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* navigation_id) override;

 private:
  bool error_page_;
  UINT64 navigation_id_;
};

}  // namespace fake_webview2
