#include "webview2/webview2.own_pages.hpp"

#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

bool is_data_address(std::string_view uri) {
  constexpr std::string_view kScheme = "data:";
  if (uri.size() < kScheme.size())
    return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    const char c = uri[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kScheme[i])
      return false;
  }
  return true;
}

}  // namespace

void load_own_page_address(ViewRecovery& recovery) {
  recovery.retry.cancel();
  if (recovery.downloads.is_download(recovery.own_page_address))
    return;
  if (const auto wide = win32::to_wide(recovery.own_page_address))
    recovery.webview->Navigate(wide->c_str());
}

bool show_own_page(ViewRecovery& recovery, OwnPage which, const std::string& page,
                   const std::string& address) {
  const auto wide = win32::to_wide(page);
  if (!wide)
    return false;
  // Set before the call: the runtime may report the document's navigation inside it.
  const OwnPage shown = recovery.shown;
  const std::string shown_address = recovery.own_page_address;
  const std::optional<UINT64> shown_navigation = recovery.own_navigation;
  recovery.shown = which;
  recovery.own_page_address = address;
  recovery.own_page_loading = true;
  recovery.own_navigation.reset();
  if (FAILED(recovery.webview->NavigateToString(wide->c_str()))) {
    // Nothing is on its way: a data: navigation that starts later is a page's, for the policy
    // to judge, and the page on screen is still what it was.
    recovery.shown = shown;
    recovery.own_page_address = shown_address;
    recovery.own_page_loading = false;
    recovery.own_navigation = shown_navigation;
    return false;
  }
  // Only the failure page is tried again by itself.
  if (which != OwnPage::failure)
    recovery.retry.cancel();
  return true;
}

void perform_page_action(ViewRecovery& recovery, PageAction action) {
  ViewRecovery* view = &recovery;
  recovery.soon->post([view, action] {
    if (action == PageAction::reload && view->hooks.failures.user_reloaded)
      view->hooks.failures.user_reloaded(view->crashes);
    load_own_page_address(*view);
  });
}

bool take_own_navigation(ViewRecovery& recovery, ICoreWebView2NavigationStartingEventArgs* args,
                         const std::string& uri, UINT64 id) {
  if (recovery.own_page_loading && is_data_address(uri)) {
    recovery.own_page_loading = false;
    recovery.own_navigation = id;
    return true;
  }
  if (!recovery.hooks.failures.page_action)
    return false;
  const PageActionVerdict verdict =
      recovery.hooks.failures.page_action(uri, recovery.shown != OwnPage::none);
  if (verdict.kind == PageActionVerdict::Kind::not_an_action)
    return false;
  args->put_Cancel(TRUE);
  if (verdict.kind == PageActionVerdict::Kind::perform && verdict.action)
    perform_page_action(recovery, *verdict.action);
  return true;
}

bool is_own_navigation(const ViewRecovery& recovery, UINT64 id) {
  return recovery.own_navigation == id;
}

void own_page_left(ViewRecovery& recovery) {
  recovery.shown = OwnPage::none;
  recovery.own_navigation.reset();
  recovery.retry.cancel();
}

}  // namespace shell::webview2
