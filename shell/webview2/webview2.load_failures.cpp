#include "webview2/webview2.load_failures.hpp"

#include <chrono>

#include "core/load_failures/certificate_errors.hpp"
#include "core/load_failures/from_webview2.hpp"
#include "webview2/webview2.certificate_errors.hpp"
#include "webview2/webview2.own_pages.hpp"
#include "webview2/webview2.web_view_setup.hpp"
#include "win32/windows.network_changes.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

// How long an aborted load waits for the download it may have turned into. The runtime raises
// DownloadStarting right after the navigation's end; a real failure is shown this much later.
constexpr std::chrono::milliseconds kDownloadMoment{1000};

// The failed address loaded again, while the failure page still stands in for it.
void try_again(ViewState& recovery) {
  if (recovery.shown == OwnPage::failure)
    load_own_page_address(recovery);
}

void show_failure(ViewState& recovery, const LoadFailure& failure) {
  if (!recovery.hooks.failures.load_failed)
    return;
  const backend::FailureStep step =
      recovery.hooks.failures.load_failed(recovery.retries, failure, recovery.languages);
  if (!step.show_page || !show_own_page(recovery, OwnPage::failure, step.page, failure.address))
    return;
  ViewState* view = &recovery;
  if (step.next_try)
    recovery.retry.start(*step.next_try, [view] { try_again(*view); });
  else
    recovery.retry.cancel();
}

void forget_held_failure(ViewState& recovery) {
  recovery.hold.cancel();
  recovery.held_failure.reset();
}

// The aborted load of `id` waits for its download; without one it is shown after all.
void hold_failure(ViewState& recovery, UINT64 id, LoadFailure failure) {
  recovery.held_failure = std::move(failure);
  ViewState* view = &recovery;
  const bool armed = recovery.hold.start(kDownloadMoment, [view, id] {
    if (!view->downloads.hold_over(id) || !view->held_failure)
      return;
    const LoadFailure held = std::move(*view->held_failure);
    view->held_failure.reset();
    show_failure(*view, held);
  });
  // Without a timer there is no waiting: a failure is not lost.
  if (!armed && recovery.downloads.hold_over(id)) {
    const LoadFailure held = std::move(*recovery.held_failure);
    recovery.held_failure.reset();
    show_failure(recovery, held);
  }
}

// The address of the navigation that ended: the one it started with (or was redirected to),
// else what the view reports.
std::string address_of(ViewState& recovery, UINT64 id, bool known_id) {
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

HRESULT on_content_loading(ViewState& recovery, ICoreWebView2ContentLoadingEventArgs* args) {
  BOOL error_page = FALSE;
  UINT64 id = 0;
  if (args == nullptr || FAILED(args->get_NavigationId(&id)))
    return S_OK;
  if (is_own_navigation(recovery, id)) {
    own_document_came(recovery);
    return S_OK;
  }
  args->get_IsErrorPage(&error_page);
  if (error_page)
    return S_OK;
  recovery.committed.insert(id);
  if (recovery.shown != OwnPage::none)
    own_page_left(recovery);
  return S_OK;
}

HRESULT on_navigation_completed(ViewState& recovery,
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
  if (known_id && is_own_navigation(recovery, id)) {
    own_document_came(recovery);
    return S_OK;
  }
  const bool committed = known_id && recovery.committed.erase(id) > 0;
  if (committed && !success)
    return S_OK;
  if (success) {
    if (recovery.shown != OwnPage::none)
      own_page_left(recovery);
    if (recovery.hooks.failures.load_succeeded)
      recovery.hooks.failures.load_succeeded(recovery.retries);
    return S_OK;
  }
  LoadFailure failure =
      with_recorded_certificate({load_failure_kind_of_web_error(status, win32::network_available()),
                                 address, engine_code_of_web_error(status)},
                                std::move(certificate));
  forget_held_failure(recovery);
  switch (recovery.downloads.load_failed(id, address, static_cast<int>(status),
                                         failure.certificate.has_value())) {
    case FailedLoadStep::show:
      show_failure(recovery, failure);
      break;
    case FailedLoadStep::hold:
      hold_failure(recovery, id, std::move(failure));
      break;
    case FailedLoadStep::nothing:
      break;
  }
  return S_OK;
}

HRESULT on_download_starting(ViewState& recovery, ICoreWebView2DownloadStartingEventArgs* args) {
  ComPtr<ICoreWebView2DownloadOperation> operation;
  CoTaskString uri;
  if (args == nullptr || FAILED(args->get_DownloadOperation(operation.put())) || !operation ||
      FAILED(operation->get_Uri(uri.put())))
    return S_OK;
  const std::string address = win32::from_wide_lossy(uri.value());
  std::vector<NavigationUnderway> underway;
  for (const auto& [id, navigation] : recovery.starting)
    underway.push_back({id, navigation});
  if (recovery.downloads.download_started(address, underway))
    forget_held_failure(recovery);
  // A failure page that stands in for a download would ask for it at every try: it tries no
  // more, and its buttons do nothing.
  if (recovery.shown == OwnPage::failure &&
      recovery.downloads.is_download(recovery.own_page_address))
    own_page_left(recovery);
  return S_OK;
}

void on_navigation_started(ViewState& recovery) {
  recovery.downloads.navigation_started();
  forget_held_failure(recovery);
}

void on_network_changed(ViewState& recovery, bool available) {
  if (!recovery.hooks.failures.network_changed)
    return;
  if (recovery.hooks.failures.network_changed(recovery.retries, available))
    try_again(recovery);
}

}  // namespace shell::webview2
