#include "webview2/webview2.scope_bar.hpp"

#include <algorithm>

#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.web_view_setup.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

using ContentLoadingHandler =
    Callback<ICoreWebView2ContentLoadingEventHandler, IID_ICoreWebView2ContentLoadingEventHandler,
             ICoreWebView2*, ICoreWebView2ContentLoadingEventArgs*>;

}  // namespace

std::expected<std::unique_ptr<ScopeBarAdapter>, Error> ScopeBarAdapter::start(
    ICoreWebView2Controller* controller, ICoreWebView2* webview, HWND window,
    std::vector<std::string> languages, const backend::NavigationHooks& hooks) {
  std::unique_ptr<ScopeBarAdapter> adapter(
      new ScopeBarAdapter(controller, webview, window, std::move(languages), hooks));
  ScopeBarAdapter* self = adapter.get();
  if (auto bar = win32::ScopeBar::create(window, [self] { self->back(); }))
    adapter->bar_ = std::move(*bar);
  auto handler = ComPtr<ContentLoadingHandler>::adopt(
      new ContentLoadingHandler([self](ICoreWebView2*, ICoreWebView2ContentLoadingEventArgs*) {
        self->document_committed();
        return S_OK;
      }));
  auto subscription = Subscription::add(webview, &ICoreWebView2::add_ContentLoading,
                                        &ICoreWebView2::remove_ContentLoading, handler);
  if (!subscription)
    return std::unexpected(
        step_failed("following the documents for the scope bar", subscription.error()));
  adapter->content_loading_ = std::move(*subscription);
  return adapter;
}

RECT ScopeBarAdapter::page_area(const RECT& client) const {
  RECT area = client;
  if (bar_)
    area.top = std::min(area.bottom, area.top + bar_->height());
  return area;
}

void ScopeBarAdapter::resize(const RECT& client) {
  if (bar_)
    bar_->place(client);
}

// The new document is on its way in: the bar says whose it is, and the web view gives the bar
// its room or takes it back.
void ScopeBarAdapter::document_committed() {
  if (!bar_ || !hooks_.scope_bar)
    return;
  CoTaskString source;
  if (FAILED(webview_->get_Source(source.put())))
    return;
  const int before = bar_->height();
  const auto shown = hooks_.scope_bar(win32::from_wide_lossy(source.value()), languages_);
  if (shown) {
    back_url_ = win32::to_wide(shown->back_url).value_or(L"");
    bar_->show(win32::to_wide(shown->text).value_or(L""),
               win32::to_wide(shown->back_label).value_or(L""));
  } else {
    bar_->hide();
  }
  if (bar_->height() == before)
    return;
  RECT client{};
  GetClientRect(window_, &client);
  controller_->put_Bounds(page_area(client));
}

// The bar's button, pressed by the user (no runtime handler is running).
void ScopeBarAdapter::back() {
  if (!back_url_.empty())
    webview_->Navigate(back_url_.c_str());
}

}  // namespace shell::webview2
