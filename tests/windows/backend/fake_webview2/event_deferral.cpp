#include "event_deferral.hpp"

#include "broken_rule.hpp"
#include "caller_thread.hpp"
#include "json_lines_log.hpp"

namespace fake_webview2 {

namespace {

// The IDL, ICoreWebView2Deferral::Complete: "Completes the associated deferred event. Complete
// should only be run once for each deferral taken."
constexpr std::string_view kOnce = "a deferral taken is completed once";

}  // namespace

DeferralState::~DeferralState() {
  if (taken && !completed) {
    rule_broken(kOnce).text("deferral", "never completed").write();
  }
}

HRESULT EventDeferral::Complete() {
  if (state_->completed) {
    rule_broken(kOnce).text("deferral", "completed twice").write();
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
