// An event handler of ours registered with the runtime, removed again when the subscription
// goes: each adapter holds its subscriptions as members, so that its handlers are gone before
// the adapter is.
#pragma once

#include <eventtoken.h>

#include <expected>
#include <functional>
#include <utility>

#include "webview2/webview2.com_ptr.hpp"

namespace shell::webview2 {

class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    Subscription gone(std::move(*this));
    remove_ = std::exchange(other.remove_, nullptr);
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() {
    if (remove_)
      remove_();
  }

  // Registers `handler` with `add` of `source`; `remove` takes it away again. The source is
  // kept until then.
  template <typename Source, typename Param, typename Handler>
  static std::expected<Subscription, HRESULT> add(
      Source* source, HRESULT (STDMETHODCALLTYPE Source::*add)(Param*, EventRegistrationToken*),
      HRESULT (STDMETHODCALLTYPE Source::*remove)(EventRegistrationToken),
      const ComPtr<Handler>& handler) {
    EventRegistrationToken token{};
    if (const HRESULT result = (source->*add)(handler.get(), &token); FAILED(result))
      return std::unexpected(result);
    Subscription subscription;
    subscription.remove_ = [kept = ComPtr<Source>::share(source), remove, token] {
      (kept.get()->*remove)(token);
    };
    return subscription;
  }

 private:
  std::function<void()> remove_;
};

}  // namespace shell::webview2
