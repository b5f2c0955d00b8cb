/*
 * Keeps the bounds, visibility and zoom of a web view, and logs what the client does with them. A
 * controller enters itself in the registry when it is built and leaves it when it is destroyed.
 * Close is the turning point: from then on the state-changing calls and get_CoreWebView2 are
 * logged and refused, while simple getters such as get_Bounds still answer. Event handlers are
 * stored by event name and let go at Close.
 */
#include "controller.hpp"

#include "controller_registry.hpp"
#include "json_lines_log.hpp"
#include "page_unload.hpp"

namespace fake_webview2 {

// ERROR_INVALID_STATE is 5023 (0x139F), which makes this 0x8007139F.
constexpr HRESULT kClosed = HRESULT_FROM_WIN32(ERROR_INVALID_STATE);

Controller::Controller(HWND parent, Ref<WebView> web_view)
    : parent_(parent), web_view_(std::move(web_view)) {
  // Uses the member, because the parameter of nearly the same name has already been moved from.
  register_controller(web_view_.get(), this);
}

Controller::~Controller() {
  // Needed whether or not Close ran: Close leaves the entry in place, and the registry would
  // otherwise keep a pointer to a destroyed controller.
  unregister_controller(this);
  if (!closed_) {
    Record("controller_released_without_close").write();
    if (web_view_) {
      web_view_->close();
    }
  }
}

// Callers ask this before they touch any field, so a refused call changes nothing but the log.
bool Controller::refused_after_close(const char* method) const {
  if (closed_) {
    Record("after_close").text("method", method).write();
  }
  return closed_;
}

void Controller::record_bounds() const {
  // Starts as zeros, so a failed GetClientRect logs 0 by 0. The left and top of a client area are
  // 0 by definition, so only right and bottom are logged.
  RECT client{};
  GetClientRect(parent_, &client);
  Record("bounds")
      .number("left", bounds_.left)
      .number("top", bounds_.top)
      .number("right", bounds_.right)
      .number("bottom", bounds_.bottom)
      .number("client_right", client.right)
      .number("client_bottom", client.bottom)
      .write();
}

HRESULT Controller::get_IsVisible(BOOL* is_visible) {
  if (is_visible == nullptr) {
    return E_POINTER;
  }
  *is_visible = visible_;
  return S_OK;
}

HRESULT Controller::put_IsVisible(BOOL is_visible) {
  if (refused_after_close("put_IsVisible")) {
    return kClosed;
  }
  // Stores exactly TRUE or FALSE, whatever nonzero value came in.
  visible_ = is_visible ? TRUE : FALSE;
  Record("visible").flag("value", visible_ != FALSE).write();
  return S_OK;
}

HRESULT Controller::get_Bounds(RECT* bounds) {
  if (bounds == nullptr) {
    return E_POINTER;
  }
  *bounds = bounds_;
  return S_OK;
}

HRESULT Controller::put_Bounds(RECT bounds) {
  if (refused_after_close("put_Bounds")) {
    return kClosed;
  }
  bounds_ = bounds;
  record_bounds();
  return S_OK;
}

HRESULT Controller::get_ZoomFactor(double* zoom_factor) {
  if (zoom_factor == nullptr) {
    return E_POINTER;
  }
  *zoom_factor = zoom_factor_;
  return S_OK;
}

HRESULT Controller::put_ZoomFactor(double zoom_factor) {
  if (refused_after_close("put_ZoomFactor")) {
    return kClosed;
  }
  zoom_factor_ = zoom_factor;
  // Logged as a whole percentage, cut off and not rounded: 1.25 gives 125. No handler runs here,
  // in contrast to user_zoomed.
  Record("zoom_factor").number("percent", static_cast<std::int64_t>(zoom_factor * 100)).write();
  return S_OK;
}

// The factor is stored first, so a handler that calls get_ZoomFactor sees the new one. The loop
// runs over a local list, which also fixes the returned count at the start.
std::int64_t Controller::user_zoomed(double zoom_factor) {
  zoom_factor_ = zoom_factor;
  const auto handlers = events_.of("ZoomFactorChanged");
  for (const auto& handler : handlers) {
    // The runtime passes no event args.
    static_cast<ICoreWebView2ZoomFactorChangedEventHandler*>(handler.get())->Invoke(this, nullptr);
  }
  return static_cast<std::int64_t>(handlers.size());
}

// user_zoomed casts whatever is stored under this name to the zoom handler interface, so the name
// and the handler's type must match.
HRESULT Controller::add_ZoomFactorChanged(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("ZoomFactorChanged", handler, token);
}
HRESULT Controller::remove_ZoomFactorChanged(EventRegistrationToken token) {
  return events_.remove(token);
}

// Writes one bounds record; the zoom factor is stored but not logged.
HRESULT Controller::SetBoundsAndZoomFactor(RECT bounds, double zoom_factor) {
  if (refused_after_close("SetBoundsAndZoomFactor")) {
    return kClosed;
  }
  bounds_ = bounds;
  zoom_factor_ = zoom_factor;
  record_bounds();
  return S_OK;
}

HRESULT Controller::MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) {
  if (refused_after_close("MoveFocus")) {
    return kClosed;
  }
  Record("move_focus").number("reason", reason).write();
  return S_OK;
}

HRESULT Controller::add_MoveFocusRequested(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("MoveFocusRequested", handler, token);
}
HRESULT Controller::remove_MoveFocusRequested(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT Controller::add_GotFocus(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("GotFocus", handler, token);
}
HRESULT Controller::remove_GotFocus(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT Controller::add_LostFocus(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("LostFocus", handler, token);
}
HRESULT Controller::remove_LostFocus(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT Controller::add_AcceleratorKeyPressed(IUnknown* handler, EventRegistrationToken* token) {
  return events_.add("AcceleratorKeyPressed", handler, token);
}
HRESULT Controller::remove_AcceleratorKeyPressed(EventRegistrationToken token) {
  return events_.remove(token);
}

HRESULT Controller::get_ParentWindow(HWND* parent_window) {
  if (parent_window == nullptr) {
    return E_POINTER;
  }
  *parent_window = parent_;
  return S_OK;
}

HRESULT Controller::put_ParentWindow(HWND) {
  return unsupported("ICoreWebView2Controller::put_ParentWindow");
}

HRESULT Controller::NotifyParentWindowPositionChanged() {
  if (refused_after_close("NotifyParentWindowPositionChanged")) {
    return kClosed;
  }
  Record("parent_moved").write();
  return S_OK;
}

// The flag is set first, so a Close or another guarded call that arrives during the shutdown is
// already turned away. Handlers are released before the web view closes, and page_closed gets the
// view while it is still open. A second Close succeeds and logs nothing.
HRESULT Controller::Close() {
  if (closed_) {
    return S_OK;
  }
  closed_ = true;
  Record("controller_closed").write();
  events_.release_all();
  if (web_view_) {
    page_closed(*web_view_.get());
    web_view_->close();
  }
  // Drops this controller's reference; get_CoreWebView2 tests closed_ before it would use the
  // empty one.
  web_view_ = Ref<WebView>();
  return S_OK;
}

HRESULT Controller::get_CoreWebView2(ICoreWebView2** core_web_view2) {
  if (refused_after_close("get_CoreWebView2")) {
    return kClosed;
  }
  return web_view_.hand_out(core_web_view2);
}

}  // namespace fake_webview2
