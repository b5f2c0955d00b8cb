#include "webview2/webview2.view_adapters.hpp"

#include <string>

#include "core/local_origin/local_origin.hpp"
#include "core/ui_language/ui_language.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {

std::expected<std::unique_ptr<ViewAdapters>, Error> ViewAdapters::attach(
    ViewPlace place, const backend::WebViewHooks& hooks, UiQueue& queue) {
  ICoreWebView2* webview = place.webview;
  const UiLanguage language = choose_ui_language(place.languages);
  std::unique_ptr<ViewAdapters> adapters(new ViewAdapters);
  std::vector<std::string> languages = place.languages;
  // Before the navigation adapter, which asks it first about each navigation.
  auto recovery =
      StateAdapters::start(place.controller, webview, place.window, hooks,
                           std::move(place.languages), place.memory, std::move(place.engine_ended));
  if (!recovery)
    return std::unexpected(recovery.error());
  adapters->state_adapters_ = std::move(*recovery);
  auto server = LocalOriginServer::start(webview, place.environment,
                                         win32::to_wide(local_http_base).value_or(L"") + L"*",
                                         hooks.page_requests.local_request);
  if (!server)
    return std::unexpected(server.error());
  adapters->local_origin_ = std::move(*server);
  auto bridge = PageRequestBridge::start(webview, hooks.page_requests.page_request);
  if (!bridge)
    return std::unexpected(bridge.error());
  adapters->page_requests_ = std::move(*bridge);
  StateAdapters* state_adapters_first = adapters->state_adapters_.get();
  auto navigation = NavigationGuard::start(
      webview, hooks.navigation, queue,
      [state_adapters_first](ICoreWebView2NavigationStartingEventArgs* args) {
        return state_adapters_first->settle_navigation(args);
      });
  if (!navigation)
    return std::unexpected(navigation.error());
  adapters->navigation_ = std::move(*navigation);
  auto new_windows =
      NewWindowRouter::start(webview, hooks.navigation, queue, std::move(place.open_popup));
  if (!new_windows)
    return std::unexpected(new_windows.error());
  adapters->new_windows_ = std::move(*new_windows);
  auto downloads = DownloadSaver::start(webview, place.window, hooks.downloads, queue, languages);
  if (!downloads)
    return std::unexpected(downloads.error());
  adapters->downloads_ = std::move(*downloads);
  auto menus = ContextMenuFilter::start(webview, hooks.context_menu);
  if (!menus)
    return std::unexpected(menus.error());
  adapters->context_menu_ = std::move(*menus);
  auto closing = PageClosing::start(webview);
  if (!closing)
    return std::unexpected(closing.error());
  adapters->closing_ = std::move(*closing);
  PageClosing* flow = adapters->closing_.get();
  auto dialogs =
      ScriptDialogs::start(webview, place.window, language,
                           LeaveQuestion{[flow] { flow->question_shown(); },
                                         [flow](bool left) { flow->question_answered(left); }});
  if (!dialogs)
    return std::unexpected(dialogs.error());
  adapters->dialogs_ = std::move(*dialogs);
  auto scope_bar = ScopeBarAdapter::start(place.controller, webview, place.window,
                                          std::move(languages), hooks.navigation);
  if (!scope_bar)
    return std::unexpected(scope_bar.error());
  adapters->scope_bar_ = std::move(*scope_bar);
  auto zoom = ZoomKeeper::start(place.controller, webview, std::move(place.zoom_file), hooks.keys);
  if (!zoom)
    return std::unexpected(zoom.error());
  adapters->zoom_ = std::move(*zoom);
  return adapters;
}

void ViewAdapters::resize(const RECT& client) {
  state_adapters_->resize(client);
  scope_bar_->resize(client);
}

RECT ViewAdapters::page_area(const RECT& client) const {
  return scope_bar_->page_area(client);
}

void ViewAdapters::close_requested(std::function<void()> close) {
  closing_->request(std::move(close));
}

void ViewAdapters::show_crashed_page(const std::string& page, const std::string& address) {
  state_adapters_->show_crashed_page(page, address);
}

}  // namespace shell::webview2
