/*
 * Answers the getters of the failure and navigation event args from values fixed when each object
 * was constructed. All of them go through one helper that checks the caller's pointer and converts
 * the stored value, so they can be called in any order and any number of times with the same
 * result.
 */
#include "recovery_args.hpp"

namespace fake_webview2 {
namespace {

// Value is deduced apart from T so that a stored int can be cast to the enum the out pointer
// names.
template <typename T, typename Value>
HRESULT give(T* out, Value value) {
  if (out == nullptr) {
    return E_POINTER;
  }
  *out = static_cast<T>(value);
  return S_OK;
}

}  // namespace

HRESULT ProcessFailedEventArgs::get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* value) {
  return give(value, kind_);
}

HRESULT NavigationCompletedEventArgs::get_IsSuccess(BOOL* is_success) {
  return give(is_success, success_ ? TRUE : FALSE);
}

HRESULT NavigationCompletedEventArgs::get_WebErrorStatus(
    COREWEBVIEW2_WEB_ERROR_STATUS* web_error_status) {
  // The runtime's status of a navigation that succeeded.
  return give(web_error_status, success_ ? COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN : status_);
}

HRESULT NavigationCompletedEventArgs::get_NavigationId(UINT64* navigation_id) {
  return give(navigation_id, navigation_id_);
}

HRESULT ContentLoadingEventArgs::get_IsErrorPage(BOOL* is_error_page) {
  return give(is_error_page, error_page_ ? TRUE : FALSE);
}

HRESULT ContentLoadingEventArgs::get_NavigationId(UINT64* navigation_id) {
  return give(navigation_id, navigation_id_);
}

}  // namespace fake_webview2
