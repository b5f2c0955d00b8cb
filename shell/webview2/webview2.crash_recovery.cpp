#include "webview2/webview2.crash_recovery.hpp"

#include <chrono>

#include "core/crash_recovery/from_webview2.hpp"
#include "core/crash_recovery/unresponsive_page.hpp"
#include "core/ui_language/ui_language.hpp"
#include "webview2/webview2.own_pages.hpp"
#include "webview2/webview2.web_view_setup.hpp"
#include "win32/win32.unresponsive_notice.hpp"

namespace shell::webview2 {
namespace {

// The notice waits for the user in a modal loop, which has no place inside the runtime's
// handler: it is shown after it. Reports that come meanwhile offer nothing more (the page's hang
// has its notice), and the choice ends the hang, so waiting offers the notice again later.
void offer_reload(ViewState& recovery) {
  ViewState* view = &recovery;
  recovery.soon->post([view] {
    const std::shared_ptr<bool> alive = view->alive;
    const bool reload = win32::ask_reload_unresponsive(
        view->window, unresponsive_notice(choose_ui_language(view->languages)));
    if (!*alive)
      return;
    view->unresponsive.answered();
    if (!reload)
      return;
    // The user's reload, as by a key: the crash count starts again.
    if (view->hooks.failures.user_reloaded)
      view->hooks.failures.user_reloaded(view->crashes);
    view->webview->Reload();
  });
}

}  // namespace

HRESULT on_process_failed(ViewState& recovery, ICoreWebView2ProcessFailedEventArgs* args,
                          const EngineEnded& engine_ended) {
  COREWEBVIEW2_PROCESS_FAILED_KIND kind = COREWEBVIEW2_PROCESS_FAILED_KIND_UNKNOWN_PROCESS_EXITED;
  if (args == nullptr || FAILED(args->get_ProcessFailedKind(&kind)))
    return S_OK;
  const ProcessEnd end = process_end_of_webview2_kind(kind);
  if (end == ProcessEnd::unresponsive) {
    if (recovery.unresponsive.reported(std::chrono::steady_clock::now()) ==
        UnresponsiveStep::offer_reload)
      offer_reload(recovery);
    return S_OK;
  }
  if (end == ProcessEnd::none || !recovery.hooks.failures.content_process_ended)
    return S_OK;
  // While an own page stands in for the page, the page is the address it stands in for.
  const bool own_page = recovery.shown != OwnPage::none;
  const std::string address =
      own_page ? recovery.own_page_address : view_source(recovery.webview.get());
  const backend::CrashStep step = recovery.hooks.failures.content_process_ended(
      recovery.crashes, std::chrono::steady_clock::now(), address, recovery.languages);
  if (end == ProcessEnd::engine) {
    if (engine_ended)
      engine_ended(step, address);
    return S_OK;
  }
  if (step.response == CrashResponse::show_crashed_page) {
    show_own_page(recovery, OwnPage::crashed, step.page, address);
    return S_OK;
  }
  // The page's entry is reloaded; an own page stands in the entry of its address, which is
  // loaded from its server in that entry.
  ViewState* view = &recovery;
  recovery.soon->post([view, own_page, address] {
    if (!own_page) {
      view->webview->Reload();
      return;
    }
    load_in_its_entry(*view, address);
  });
  return S_OK;
}

}  // namespace shell::webview2
