#include "webview2/webview2.closing.hpp"

#include <utility>

#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.web_view_setup.hpp"

namespace shell::webview2 {
namespace {

using StartingHandler = Callback<ICoreWebView2NavigationStartingEventHandler,
                                 IID_ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                                 ICoreWebView2NavigationStartingEventArgs*>;
using CompletedHandler = Callback<ICoreWebView2NavigationCompletedEventHandler,
                                  IID_ICoreWebView2NavigationCompletedEventHandler, ICoreWebView2*,
                                  ICoreWebView2NavigationCompletedEventArgs*>;

constexpr wchar_t kAway[] = L"about:blank";

}  // namespace

std::expected<std::unique_ptr<PageClosing>, Error> PageClosing::start(ICoreWebView2* webview) {
  std::unique_ptr<PageClosing> closing(new PageClosing(webview));
  PageClosing* self = closing.get();
  auto starting = ComPtr<StartingHandler>::adopt(
      new StartingHandler([self](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
        return self->on_starting(args);
      }));
  auto completed = ComPtr<CompletedHandler>::adopt(
      new CompletedHandler([self](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* args) {
        return self->on_completed(args);
      }));
  auto started = Subscription::add(webview, &ICoreWebView2::add_NavigationStarting,
                                   &ICoreWebView2::remove_NavigationStarting, starting);
  auto ended = Subscription::add(webview, &ICoreWebView2::add_NavigationCompleted,
                                 &ICoreWebView2::remove_NavigationCompleted, completed);
  if (!started || !ended)
    return std::unexpected(step_failed("following the navigation of a close",
                                       started ? ended.error() : started.error()));
  closing->starting_ = std::move(*started);
  closing->completed_ = std::move(*ended);
  return closing;
}

void PageClosing::request(std::function<void()> close) {
  close_ = std::move(close);
  step(CloseEvent::close_requested);
}

void PageClosing::question_shown() {
  step(CloseEvent::question);
}

void PageClosing::question_answered(bool left) {
  step(left ? CloseEvent::user_left : CloseEvent::user_stayed);
}

void PageClosing::step(CloseEvent event) {
  const CloseStep next = next_close_step(state_, event);
  state_ = next.state;
  switch (next.action) {
    case CloseAction::none:
      break;
    case CloseAction::send_page_away:
      away_id_.reset();
      if (FAILED(webview_->Navigate(kAway))) {
        step(CloseEvent::away_failed);
        return;
      }
      [[fallthrough]];
    case CloseAction::wait_again:
      limit_.start(kPageAnswerLimit, [this] { step(CloseEvent::page_silent); });
      break;
    case CloseAction::stop_waiting:
      limit_.cancel();
      break;
    case CloseAction::close_window:
      limit_.cancel();
      if (auto close = std::exchange(close_, nullptr))
        close();
      break;
  }
}

HRESULT PageClosing::on_starting(ICoreWebView2NavigationStartingEventArgs* args) {
  if (args == nullptr || (state_ != CloseState::leaving && state_ != CloseState::asking))
    return S_OK;
  CoTaskString uri;
  UINT64 id = 0;
  if (FAILED(args->get_Uri(uri.put())) || uri.value() != kAway ||
      FAILED(args->get_NavigationId(&id)))
    return S_OK;
  away_id_ = id;
  step(CloseEvent::away_started);
  return S_OK;
}

HRESULT PageClosing::on_completed(ICoreWebView2NavigationCompletedEventArgs* args) {
  UINT64 id = 0;
  if (args == nullptr || !away_id_ || FAILED(args->get_NavigationId(&id)) || id != *away_id_)
    return S_OK;
  away_id_.reset();
  step(CloseEvent::away_ended);
  return S_OK;
}

}  // namespace shell::webview2
