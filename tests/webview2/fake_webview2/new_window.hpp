// The args of one NewWindowRequested event and the window features they report: what the page
// asked for, and the client's answer (handled, the web view it gives as the new window).
#pragma once

#include <string>

#include "com_object.hpp"
#include "event_deferral.hpp"
#include "text/json.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

class WebView;

// window.open's features string as the runtime parses it; what the step does not give keeps the
// runtime's value for a link (no position or size, every bar shown).
struct Features {
  bool has_position = false;
  bool has_size = false;
  UINT32 left = 0;
  UINT32 top = 0;
  UINT32 width = 0;
  UINT32 height = 0;
  bool menubar = true;
  bool status = true;
  bool toolbar = true;
  bool scrollbars = true;
};

// {"width":500,"height":600,"left":10,"top":20,"menubar":false,...}
Features read_features(const text::JsonObject* step_features);

class WindowFeatures final : public ComObject<WindowFeatures, ICoreWebView2WindowFeatures> {
 public:
  static constexpr const char* kName = "WindowFeatures";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2WindowFeatures};

  explicit WindowFeatures(Features features) : features_(features) {}

  HRESULT STDMETHODCALLTYPE get_HasPosition(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE get_HasSize(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE get_Left(UINT32* value) override;
  HRESULT STDMETHODCALLTYPE get_Top(UINT32* value) override;
  HRESULT STDMETHODCALLTYPE get_Height(UINT32* value) override;
  HRESULT STDMETHODCALLTYPE get_Width(UINT32* value) override;
  HRESULT STDMETHODCALLTYPE get_ShouldDisplayMenuBar(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE get_ShouldDisplayStatus(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE get_ShouldDisplayToolbar(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE get_ShouldDisplayScrollBars(BOOL* value) override;

 private:
  Features features_;
};

class NewWindowRequestedEventArgs final
    : public ComObject<NewWindowRequestedEventArgs, ICoreWebView2NewWindowRequestedEventArgs>,
      public Deferrable {
 public:
  static constexpr const char* kName = "NewWindowRequestedEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2NewWindowRequestedEventArgs};

  NewWindowRequestedEventArgs(WebView* opener, std::wstring uri, bool user_initiated,
                              Features features);

  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override;
  // Records {"event":"new_window_given",...}: what the given web view is, at that moment.
  HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2* new_window) override;
  HRESULT STDMETHODCALLTYPE get_NewWindow(ICoreWebView2** new_window) override;
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) override;
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) override;
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* is_user_initiated) override;
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override;
  HRESULT STDMETHODCALLTYPE get_WindowFeatures(ICoreWebView2WindowFeatures** value) override;

  bool handled() const { return handled_; }
  WebView* new_window() const;

 private:
  Ref<WebView> opener_;
  std::wstring uri_;
  bool user_initiated_;
  Features features_;
  bool handled_ = false;
  Ref<WebView> new_window_;
};

}  // namespace fake_webview2
