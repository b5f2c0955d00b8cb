// A child frame of the top document (ICoreWebView2Frame and Frame2) and the args of the
// FrameCreated event that announces it.
#pragma once

#include <string>

#include "com_object.hpp"
#include "event_handlers.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

// State is just a name, a destroyed flag and the registered handlers. The flag goes from false to
// true once, in destroy, and never back. Calls are not refused afterwards: a handler added to a
// destroyed frame is still registered and stays until it is removed, released or the frame itself
// goes.
class Frame final : public ComObject<Frame, ICoreWebView2Frame2> {
 public:
  static constexpr const char* kName = "Frame";
  // Frame2 derives from Frame, so the same object pointer serves both ids.
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2Frame, &IID_ICoreWebView2Frame2};

  explicit Frame(std::string name) : name_(std::move(name)) {}

  HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* name) override;
  HRESULT STDMETHODCALLTYPE add_NameChanged(IUnknown* handler,
                                            EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_NameChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE AddHostObjectToScriptWithOrigins(LPCWSTR name, VARIANT* object,
                                                             UINT32 origins_count,
                                                             LPCWSTR* origins) override;
  HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR name) override;
  HRESULT STDMETHODCALLTYPE add_Destroyed(ICoreWebView2FrameDestroyedEventHandler* handler,
                                          EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_Destroyed(EventRegistrationToken token) override;
  // Goes on answering after destroy, for a client that still holds the frame.
  HRESULT STDMETHODCALLTYPE IsDestroyed(BOOL* destroyed) override;

  HRESULT STDMETHODCALLTYPE add_NavigationStarting(IUnknown* handler,
                                                   EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_NavigationStarting(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_ContentLoading(IUnknown* handler,
                                               EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_ContentLoading(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_NavigationCompleted(IUnknown* handler,
                                                    EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_NavigationCompleted(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_DOMContentLoaded(IUnknown* handler,
                                                 EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_DOMContentLoaded(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE
  ExecuteScript(LPCWSTR script, ICoreWebView2ExecuteScriptCompletedHandler* handler) override;
  HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) override;
  HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR text) override;
  HRESULT STDMETHODCALLTYPE
  add_WebMessageReceived(ICoreWebView2FrameWebMessageReceivedEventHandler* handler,
                         EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(EventRegistrationToken token) override;

  // The name as given at construction, in the narrow form that the log uses; get_Name converts it
  // to wide text for the client.
  const std::string& name() const { return name_; }
  // Calls the frame's WebMessageReceived handlers with the frame as sender.
  void receive_message(const std::string& source, const std::string& json);
  // Calls the Destroyed handlers, then lets every handler go: a destroyed frame raises nothing.
  void destroy();
  // The web view was closed or destroyed.
  void release_handlers() { events_.release_all(); }

 private:
  // Also forms the log's target for posted messages: a frame named "child" appears as
  // "frame:child".
  std::string name_;
  // Guards destroy against a second run and is what IsDestroyed reports.
  bool destroyed_ = false;
  // Holds references to the client's handlers. A handler that in turn holds this frame forms a
  // cycle, which lasts until the handler is removed or all are released.
  EventHandlers events_{"Frame"};
};

// Carries the new frame to the client's FrameCreated handlers, which fetch it with get_Frame and
// can register on it there.
class FrameCreatedEventArgs final
    : public ComObject<FrameCreatedEventArgs, ICoreWebView2FrameCreatedEventArgs> {
 public:
  static constexpr const char* kName = "FrameCreatedEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2FrameCreatedEventArgs};

  // Takes a plain pointer and keeps a counted reference made from it.
  explicit FrameCreatedEventArgs(Frame* frame) : frame_(frame) {}

  HRESULT STDMETHODCALLTYPE get_Frame(ICoreWebView2Frame** frame) override;

 private:
  // Keeps the frame alive as long as the args, even if the other holders let it go during the
  // event.
  Ref<Frame> frame_;
};

}  // namespace fake_webview2
