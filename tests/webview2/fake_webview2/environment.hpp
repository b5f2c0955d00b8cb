// The environment: makes the controller (as the play file says) and the responses for
// WebResourceRequested.
#pragma once

#include "com_object.hpp"
#include "event_handlers.hpp"
#include "play_file.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

// Each environment keeps its own copy of the controller outcome and its own event handlers, but
// the call number that picks from the outcome is counted across all environments.
class Environment final : public ComObject<Environment, ICoreWebView2Environment> {
 public:
  static constexpr const char* kName = "Environment";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2Environment};

  explicit Environment(Outcome controller) : controller_(controller) {}

  HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
      HWND parent_window,
      ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) override;
  HRESULT STDMETHODCALLTYPE
  CreateWebResourceResponse(IStream* content, int status_code, LPCWSTR reason_phrase,
                            LPCWSTR headers, ICoreWebView2WebResourceResponse** response) override;
  HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* version_info) override;
  HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(IUnknown* handler,
                                                           EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE
  remove_NewBrowserVersionAvailable(EventRegistrationToken token) override;

 private:
  // Tells, by call number, whether a controller creation succeeds, fails with its error or is
  // never answered.
  Outcome controller_;
  // Held here, so registrations still present go with the environment; the name is the owner shown
  // in their records.
  EventHandlers events_{"Environment"};
};

}  // namespace fake_webview2
