#include "webview2/webview2.closing.hpp"

#include <utility>

#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.web_view_setup.hpp"

namespace shell::webview2 {
namespace {

using StartingHandler = Callback<ICoreWebView2NavigationStartingEventHandler,
                                 IID_ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                                 ICoreWebView2NavigationStartingEventArgs*>;

constexpr wchar_t kAway[] = L"about:blank";

}  // namespace

std::expected<std::unique_ptr<PageClosing>, Error> PageClosing::start(ICoreWebView2* webview) {
  std::unique_ptr<PageClosing> closing(new PageClosing(webview));
  PageClosing* self = closing.get();
  auto starting = ComPtr<StartingHandler>::adopt(
      new StartingHandler([self](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
        return self->on_starting(args);
      }));
  auto started = Subscription::add(webview, &ICoreWebView2::add_NavigationStarting,
                                   &ICoreWebView2::remove_NavigationStarting, starting);
  if (!started)
    return std::unexpected(step_failed("following the navigation of a close", started.error()));
  closing->starting_ = std::move(*started);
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
      away_pending_ = SUCCEEDED(webview_->Navigate(kAway));
      if (!away_pending_) {
        step(CloseEvent::away_failed);
        return;
      }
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
  CoTaskString uri;
  if (!away_pending_ || args == nullptr || FAILED(args->get_Uri(uri.put())))
    return S_OK;
  // Any other navigation that starts means ours is not coming any more.
  away_pending_ = false;
  if (uri.value() != kAway)
    return S_OK;
  args->put_Cancel(TRUE);
  step(CloseEvent::away_started);
  return S_OK;
}

}  // namespace shell::webview2
