#include "navigation_starting.hpp"

#include "com_strings.hpp"
#include "json_lines_log.hpp"

namespace fake_webview2 {

HRESULT NavigationStartingEventArgs::get_Uri(LPWSTR* uri) {
  return hand_out(uri_, uri);
}

HRESULT NavigationStartingEventArgs::get_IsUserInitiated(BOOL* is_user_initiated) {
  if (is_user_initiated == nullptr) {
    return E_POINTER;
  }
  *is_user_initiated = user_initiated_ ? TRUE : FALSE;
  return S_OK;
}

HRESULT NavigationStartingEventArgs::get_IsRedirected(BOOL* is_redirected) {
  if (is_redirected == nullptr) {
    return E_POINTER;
  }
  *is_redirected = redirected_ ? TRUE : FALSE;
  return S_OK;
}

HRESULT NavigationStartingEventArgs::get_RequestHeaders(IUnknown**) {
  return unsupported("ICoreWebView2NavigationStartingEventArgs::get_RequestHeaders");
}

HRESULT NavigationStartingEventArgs::get_Cancel(BOOL* cancel) {
  if (cancel == nullptr) {
    return E_POINTER;
  }
  *cancel = cancel_ ? TRUE : FALSE;
  return S_OK;
}

HRESULT NavigationStartingEventArgs::put_Cancel(BOOL cancel) {
  cancel_ = cancel != FALSE;
  return S_OK;
}

HRESULT NavigationStartingEventArgs::get_NavigationId(UINT64* navigation_id) {
  if (navigation_id == nullptr) {
    return E_POINTER;
  }
  *navigation_id = navigation_id_;
  return S_OK;
}

}  // namespace fake_webview2
