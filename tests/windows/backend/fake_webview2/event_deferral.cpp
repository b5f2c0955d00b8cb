#include "event_deferral.hpp"

#include "caller_thread.hpp"
#include "json_lines_log.hpp"

namespace fake_webview2 {

HRESULT EventDeferral::Complete() {
  if (state_->completed) {
    Record("deferral_completed_twice").write();
    return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
  }
  state_->completed = true;
  state_->completed_on_caller_thread = on_caller_thread();
  if (auto next = std::move(state_->when_completed)) {
    state_->when_completed = nullptr;
    post_later(std::move(next));
  }
  return S_OK;
}

HRESULT Deferrable::get_deferral(ICoreWebView2Deferral** deferral) {
  if (deferral == nullptr) {
    return E_POINTER;
  }
  state_->taken = true;
  return make<EventDeferral>(state_).hand_out(deferral);
}

}  // namespace fake_webview2
