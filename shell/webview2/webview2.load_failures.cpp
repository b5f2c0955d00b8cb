#include "webview2/webview2.load_failures.hpp"

#include <chrono>

#include "core/load_failures/certificate_errors.hpp"
#include "core/load_failures/web_error_kinds.hpp"
#include "webview2/webview2.certificate_errors.hpp"
#include "webview2/webview2.own_pages.hpp"
#include "webview2/webview2.web_view_setup.hpp"
#include "win32/windows.network_changes.hpp"

namespace shell::webview2 {
namespace {

// The failed address loaded again, while the failure page still stands in for it.
void try_again(ViewRecovery& recovery) {
  if (recovery.shown == OwnPage::failure)
    load_own_page_address(recovery);
}

// The address of the navigation that ended: the one it started with (or was redirected to),
// else what the view reports.
std::string address_of(ViewRecovery& recovery, UINT64 id, bool known_id) {
  if (known_id) {
    if (const auto found = recovery.starting.find(id); found != recovery.starting.end()) {
      std::string address = std::move(found->second);
      recovery.starting.erase(found);
      return address;
    }
  }
  return view_source(recovery.webview.get());
}

}  // namespace

HRESULT on_content_loading(ViewRecovery& recovery, ICoreWebView2ContentLoadingEventArgs* args) {
  BOOL error_page = FALSE;
  UINT64 id = 0;
  if (args == nullptr || FAILED(args->get_NavigationId(&id)) || is_own_navigation(recovery, id))
    return S_OK;
  args->get_IsErrorPage(&error_page);
  if (error_page)
    return S_OK;
  recovery.committed.insert(id);
  if (recovery.shown != OwnPage::none)
    own_page_left(recovery);
  return S_OK;
}

HRESULT on_navigation_completed(ViewRecovery& recovery,
                                ICoreWebView2NavigationCompletedEventArgs* args) {
  if (args == nullptr)
    return S_OK;
  BOOL success = FALSE;
  COREWEBVIEW2_WEB_ERROR_STATUS status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
  UINT64 id = 0;
  args->get_IsSuccess(&success);
  args->get_WebErrorStatus(&status);
  const bool known_id = SUCCEEDED(args->get_NavigationId(&id));
  const std::string address = address_of(recovery, id, known_id);
  // Taken whatever the end: the record is of this navigation only.
  std::optional<UntrustedCertificate> certificate =
      known_id ? take_certificate(recovery, id) : std::nullopt;
  // The own page's own load is no page of the installation's.
  if (known_id && is_own_navigation(recovery, id))
    return S_OK;
  const bool committed = known_id && recovery.committed.erase(id) > 0;
  if (committed && !success)
    return S_OK;
  if (success) {
    if (recovery.shown != OwnPage::none)
      own_page_left(recovery);
    if (recovery.hooks.load_succeeded)
      recovery.hooks.load_succeeded(recovery.retries);
    return S_OK;
  }
  if (!recovery.hooks.load_failed)
    return S_OK;
  const LoadFailure failure =
      with_recorded_certificate({load_failure_kind_of_web_error(status, win32::network_available()),
                                 address, engine_code_of_web_error(status)},
                                std::move(certificate));
  const backend::FailureStep step =
      recovery.hooks.load_failed(recovery.retries, failure, recovery.languages);
  if (!step.show_page)
    return S_OK;
  show_own_page(recovery, OwnPage::failure, step.page, address);
  ViewRecovery* view = &recovery;
  if (step.next_try)
    recovery.retry.start(*step.next_try, [view] { try_again(*view); });
  else
    recovery.retry.cancel();
  return S_OK;
}

void on_network_changed(ViewRecovery& recovery, bool available) {
  if (!recovery.hooks.network_changed)
    return;
  if (recovery.hooks.network_changed(recovery.retries, available))
    try_again(recovery);
}

}  // namespace shell::webview2
