/*
 * Carries a permission question to the client and its answer back. The getters and setters work on
 * plain fields of the args, while a deferral holds a reference to the args and, on Complete, runs
 * the continuation set through when_completed. The completed state sits in the args, so all
 * deferrals taken from one event share it.
 */
#include "permission_request.hpp"

#include "caller_thread.hpp"
#include "com_strings.hpp"
#include "json_lines_log.hpp"
#include "runtime_rules.hpp"

namespace fake_webview2 {

HRESULT PermissionDeferral::Complete() {
  if (called_from_another_thread("ICoreWebView2Deferral::Complete")) {
    return RPC_E_WRONG_THREAD;
  }
  PermissionRequestedEventArgs& args = *args_.get();
  // With two deferrals of one event, the first Complete settles it and the second gets
  // ERROR_INVALID_STATE.
  if (!deferral_completed(args.ledger_) || args.completed_) {
    // The runtime's answer to a second Complete.
    return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
  }
  args.completed_ = true;
  // Run here, while this deferral still holds the args.
  if (auto next = std::move(args.when_completed_)) {
    // A moved-from std::function has an unspecified value, so it is emptied explicitly before the
    // continuation runs.
    args.when_completed_ = nullptr;
    next();
  }
  return S_OK;
}

HRESULT PermissionRequestedEventArgs::get_Uri(LPWSTR* uri) {
  return hand_out(uri_, uri);
}

HRESULT PermissionRequestedEventArgs::get_PermissionKind(COREWEBVIEW2_PERMISSION_KIND* kind) {
  if (kind == nullptr) {
    return E_POINTER;
  }
  *kind = static_cast<COREWEBVIEW2_PERMISSION_KIND>(kind_);
  return S_OK;
}

HRESULT PermissionRequestedEventArgs::get_IsUserInitiated(BOOL* is_user_initiated) {
  if (is_user_initiated == nullptr) {
    return E_POINTER;
  }
  *is_user_initiated = user_initiated_ ? TRUE : FALSE;
  return S_OK;
}

HRESULT PermissionRequestedEventArgs::get_State(COREWEBVIEW2_PERMISSION_STATE* state) {
  if (state == nullptr) {
    return E_POINTER;
  }
  *state = static_cast<COREWEBVIEW2_PERMISSION_STATE>(state_);
  return S_OK;
}

HRESULT PermissionRequestedEventArgs::put_State(COREWEBVIEW2_PERMISSION_STATE state) {
  // Relies on DEFAULT, ALLOW and DENY being consecutive (0 to 2); a value such as 3 is refused and
  // the earlier state stays.
  if (state < COREWEBVIEW2_PERMISSION_STATE_DEFAULT || state > COREWEBVIEW2_PERMISSION_STATE_DENY) {
    return E_INVALIDARG;
  }
  state_ = state;
  return S_OK;
}

HRESULT PermissionRequestedEventArgs::GetDeferral(ICoreWebView2Deferral** deferral) {
  if (deferral == nullptr) {
    return E_POINTER;
  }
  // Just the first call enters the event in the ledger; a later call makes another deferral object
  // under the same entry.
  if (!deferred_) {
    ledger_ = deferral_taken("PermissionRequested");
  }
  deferred_ = true;
  return make<PermissionDeferral>(this).hand_out(deferral);
}

HRESULT PermissionRequestedEventArgs::get_Handled(BOOL* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = handled_ ? TRUE : FALSE;
  return S_OK;
}

HRESULT PermissionRequestedEventArgs::put_Handled(BOOL value) {
  // A BOOL may hold any non-zero value: 2 is stored as true and read back as TRUE.
  handled_ = value != FALSE;
  return S_OK;
}

HRESULT PermissionRequestedEventArgs::get_SavesInProfile(BOOL* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = saves_in_profile_ ? TRUE : FALSE;
  return S_OK;
}

HRESULT PermissionRequestedEventArgs::put_SavesInProfile(BOOL value) {
  saves_in_profile_ = value != FALSE;
  return S_OK;
}

}  // namespace fake_webview2
