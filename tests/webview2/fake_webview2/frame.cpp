/*
 * Plays a child frame: the client registers handlers and posts messages to it, and the double
 * drives it through receive_message and destroy. Registrations go to one EventHandlers under fixed
 * names, and raising an event looks its handlers up by the same name. Messages from the client are
 * only recorded, and script and host object calls are answered as unsupported.
 */
#include "frame.hpp"

#include "com_strings.hpp"
#include "json_lines_log.hpp"
#include "web_message.hpp"

namespace fake_webview2 {

HRESULT Frame::get_Name(LPWSTR* name) {
  return hand_out(to_wide(name_), name);
}
HRESULT Frame::add_NameChanged(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("NameChanged", handler, token);
}
HRESULT Frame::remove_NameChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT Frame::AddHostObjectToScriptWithOrigins(LPCWSTR, VARIANT*, UINT32, LPCWSTR*) {
  return unsupported("ICoreWebView2Frame::AddHostObjectToScriptWithOrigins");
}
HRESULT Frame::RemoveHostObjectFromScript(LPCWSTR) {
  return unsupported("ICoreWebView2Frame::RemoveHostObjectFromScript");
}
HRESULT Frame::add_Destroyed(ICoreWebView2FrameDestroyedEventHandler* handler,
                             EventRegistrationToken* token) {
  return events_.add("Destroyed", handler, token);
}
HRESULT Frame::remove_Destroyed(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT Frame::IsDestroyed(BOOL* destroyed) {
  if (destroyed == nullptr) {
    return E_POINTER;
  }
  *destroyed = destroyed_ ? TRUE : FALSE;
  return S_OK;
}
HRESULT Frame::add_NavigationStarting(IUnknown* handler, EventRegistrationToken* token) {
  // The "Frame" prefix tells this event from the web view's own in the log; code that raises it
  // must look it up under this exact name.
  return events_.add("FrameNavigationStarting", handler, token);
}
HRESULT Frame::remove_NavigationStarting(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT Frame::add_ContentLoading(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("FrameContentLoading", handler, token);
}
HRESULT Frame::remove_ContentLoading(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT Frame::add_NavigationCompleted(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("FrameNavigationCompleted", handler, token);
}
HRESULT Frame::remove_NavigationCompleted(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT Frame::add_DOMContentLoaded(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("FrameDOMContentLoaded", handler, token);
}
HRESULT Frame::remove_DOMContentLoaded(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT Frame::ExecuteScript(LPCWSTR, ICoreWebView2ExecuteScriptCompletedHandler*) {
  return unsupported("ICoreWebView2Frame2::ExecuteScript");
}
HRESULT Frame::PostWebMessageAsJson(LPCWSTR json) {
  if (json == nullptr) {
    return E_INVALIDARG;
  }
  // A destroyed frame still accepts the message and returns S_OK; the flag lets the log show that
  // it came too late.
  Record("post_web_message")
      .text("target", "frame:" + name_)
      .text("json", json)
      .flag("destroyed", destroyed_)
      .write();
  return S_OK;
}
HRESULT Frame::PostWebMessageAsString(LPCWSTR text) {
  if (text == nullptr) {
    return E_INVALIDARG;
  }
  Record("post_web_message_string").text("target", "frame:" + name_).text("text", text).write();
  return S_OK;
}
HRESULT Frame::add_WebMessageReceived(ICoreWebView2FrameWebMessageReceivedEventHandler* handler,
                                      EventRegistrationToken* token) {
  return events_.add("FrameWebMessageReceived", handler, token);
}
HRESULT Frame::remove_WebMessageReceived(EventRegistrationToken token) {
  return events_.remove(token);
}

void Frame::receive_message(const std::string& source, const std::string& json) {
  // One args object serves all handlers of the message.
  const auto args = make<WebMessageReceivedEventArgs>(source, json);
  for (const auto& handler : events_.of("FrameWebMessageReceived")) {
    // The cast back from IUnknown is sound because add_WebMessageReceived takes only this handler
    // type under this name.
    static_cast<ICoreWebView2FrameWebMessageReceivedEventHandler*>(handler.get())
        ->Invoke(this, args.get());
  }
}

void Frame::destroy() {
  if (destroyed_) {
    return;
  }
  // Set before the handlers run, so one that calls IsDestroyed gets TRUE, and a nested destroy
  // returns at once instead of raising the event twice.
  destroyed_ = true;
  // The copied list holds its own references, so a Destroyed handler may remove itself here.
  for (const auto& handler : events_.of("Destroyed")) {
    static_cast<ICoreWebView2FrameDestroyedEventHandler*>(handler.get())->Invoke(this, nullptr);
  }
  // Last, because the Destroyed handlers have to be found first; registrations made while they ran
  // are dropped too.
  events_.release_all();
}

HRESULT FrameCreatedEventArgs::get_Frame(ICoreWebView2Frame** frame) {
  return frame_.hand_out(frame);
}

}  // namespace fake_webview2
