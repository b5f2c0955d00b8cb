// The controller: the web view's place in its parent window (bounds, visibility, focus) and
// its life, which Close ends.
#pragma once

#include "com_object.hpp"
#include "event_handlers.hpp"
#include "web_view.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

class Controller final : public ComObject<Controller, ICoreWebView2Controller> {
 public:
  static constexpr const char* kName = "Controller";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2Controller};

  Controller(HWND parent, Ref<WebView> web_view);
  // The last reference going without Close closes the web view, as the runtime does.
  ~Controller();

  HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL* is_visible) override;
  HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL is_visible) override;
  HRESULT STDMETHODCALLTYPE get_Bounds(RECT* bounds) override;
  HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) override;
  HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* zoom_factor) override;
  HRESULT STDMETHODCALLTYPE put_ZoomFactor(double zoom_factor) override;
  HRESULT STDMETHODCALLTYPE add_ZoomFactorChanged(IUnknown* handler,
                                                  EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_ZoomFactorChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT bounds, double zoom_factor) override;
  HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) override;
  HRESULT STDMETHODCALLTYPE add_MoveFocusRequested(IUnknown* handler,
                                                   EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_MoveFocusRequested(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_GotFocus(IUnknown* handler, EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_GotFocus(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_LostFocus(IUnknown* handler,
                                          EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_LostFocus(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(IUnknown* handler,
                                                      EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_AcceleratorKeyPressed(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND* parent_window) override;
  HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND parent_window) override;
  HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** core_web_view2) override;

  // The user zoomed with the runtime's own keys or the wheel: the factor changes and
  // ZoomFactorChanged runs. The SDK's IDL (ZoomFactorChanged): "The event may run because the
  // ZoomFactor property was modified, or due to the user manually modifying the zoom. When it
  // is modified using the ZoomFactor property, the internal zoom factor is updated immediately
  // and no ZoomFactorChanged event is triggered." Returns the number of handlers it ran.
  std::int64_t user_zoomed(double zoom_factor);

  // The handlers of `event`, for steps that raise the controller's events.
  std::vector<Ref<IUnknown>> handlers(std::string_view event) const { return events_.of(event); }

 private:
  // After Close every call fails as the runtime's do; the call is recorded as after_close.
  bool refused_after_close(const char* method) const;
  void record_bounds() const;

  HWND parent_;
  Ref<WebView> web_view_;
  BOOL visible_ = TRUE;
  RECT bounds_{};
  double zoom_factor_ = 1.0;
  bool closed_ = false;
  EventHandlers events_{"Controller"};
};

}  // namespace fake_webview2
