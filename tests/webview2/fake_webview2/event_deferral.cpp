/*
 * Completing a deferral marks the state it shares with the event's args and posts the waiting
 * continuation, so that never runs inside Complete.
 */
#include "event_deferral.hpp"

#include "caller_thread.hpp"
#include "runtime_rules.hpp"

namespace fake_webview2 {

HRESULT EventDeferral::Complete() {
  if (called_from_another_thread("ICoreWebView2Deferral::Complete")) {
    return RPC_E_WRONG_THREAD;
  }
  if (!deferral_completed(state_->ledger) || state_->completed) {
    return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
  }
  state_->completed = true;
  state_->completed_on_caller_thread = on_caller_thread();
  // Cleared explicitly, since a moved-from std::function has no guaranteed content.
  if (auto next = std::move(state_->when_completed)) {
    state_->when_completed = nullptr;
    post_later(std::move(next));
  }
  return S_OK;
}

HRESULT Deferrable::get_deferral(ICoreWebView2Deferral** deferral, const char* event) {
  if (deferral == nullptr) {
    return E_POINTER;
  }
  // One deferral per event: a second GetDeferral hands out the same one again.
  if (!state_->taken) {
    // Entered in the ledger once, however many times the deferral is asked for.
    state_->ledger = deferral_taken(event);
  }
  state_->taken = true;
  return make<EventDeferral>(state_).hand_out(deferral);
}

}  // namespace fake_webview2
