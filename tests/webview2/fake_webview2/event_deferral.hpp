// The deferral of an event whose handlers may answer later (NewWindowRequested,
// DownloadStarting): the event's args hand it out, and the play loop learns when it has been
// completed, and on which thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "com_object.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

// What the args and their deferral share. A deferral taken and never completed is a broken rule
// at the end (runtime_rules).
struct DeferralState {
  bool taken = false;
  bool completed = false;
  bool completed_on_caller_thread = false;
  std::uint64_t ledger = 0;              // the deferral's entry in runtime_rules, once taken
  std::function<void()> when_completed;  // posted to the caller thread on Complete
};

class EventDeferral final : public ComObject<EventDeferral, ICoreWebView2Deferral> {
 public:
  static constexpr const char* kName = "EventDeferral";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2Deferral};

  explicit EventDeferral(std::shared_ptr<DeferralState> state) : state_(std::move(state)) {}

  HRESULT STDMETHODCALLTYPE Complete() override;

 private:
  std::shared_ptr<DeferralState> state_;
};

// For the args: GetDeferral, and what the play loop asks afterwards.
class Deferrable {
 public:
  // `event` names the event in a broken rule's record.
  HRESULT get_deferral(ICoreWebView2Deferral** deferral, const char* event);
  bool deferred() const { return state_->taken; }
  bool completed_on_caller_thread() const { return state_->completed_on_caller_thread; }
  // Set before the handlers run, so that a deferral completed inside one is seen too.
  void when_completed(std::function<void()> next) { state_->when_completed = std::move(next); }

 private:
  std::shared_ptr<DeferralState> state_ = std::make_shared<DeferralState>();
};

}  // namespace fake_webview2
