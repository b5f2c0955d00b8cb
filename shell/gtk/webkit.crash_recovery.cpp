#include "webkit.crash_recovery.hpp"

#include <chrono>
#include <string>
#include <utility>

#include "webkit.own_pages.hpp"
#include "webkit.webview.hpp"

namespace shell::gtk {
namespace {

// The engine reloads the page its history holds. A page whose load had not committed when the
// process ended (its document may well have run) is not in it yet: it is loaded by its address.
void load_again(WebKitWebView* view, const std::string& address) {
  note_load_asked(view);
  WebKitBackForwardList* history = webkit_web_view_get_back_forward_list(view);
  if (webkit_back_forward_list_get_current_item(history) == nullptr && !address.empty())
    webkit_web_view_load_uri(view, address.c_str());
  else
    webkit_web_view_reload(view);
}

// Every reason counts alike: a crash, the memory limit, or an end asked for through the API
// (which the client never asks for).
void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason /*reason*/,
                   gpointer data) {
  auto* recovery = static_cast<ViewState*>(data);
  recovery->installation_page_shown = false;
  const std::string address = view_uri(view);
  const backend::CrashStep step = recovery->hooks.failures.content_process_ended(
      recovery->crashes, std::chrono::steady_clock::now(), address, recovery->languages);
  if (step.response == CrashResponse::reload_now) {
    // A new content process loads the page again; the session's cookies, storage and cache
    // are the network process's and stay as they are.
    load_again(view, address);
    return;
  }
  WebKitBackForwardList* history = webkit_web_view_get_back_forward_list(view);
  if (webkit_back_forward_list_get_current_item(history) == nullptr) {
    load_own_page(*recovery, OwnPage::crashed, step.page, address);
    return;
  }
  // Loaded now, the page is a new entry after the one of the page that ended (as the engine
  // does with alternate HTML loaded at any time but a failed load's). Loaded from the failure of
  // a step to that entry, it takes the entry's place, as a failure page does. The step is
  // stopped as soon as it starts, so the page that ended never runs again.
  recovery->crashed_page = step.page;
  note_load_asked(view);
  go_to_current_entry(view);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* recovery = static_cast<ViewState*>(data);
  if (event == WEBKIT_LOAD_STARTED && !recovery->crashed_page.empty())
    webkit_web_view_stop_loading(view);
}

}  // namespace

void watch_crash_recovery(ViewState& recovery) {
  g_signal_connect(recovery.view, "web-process-terminated", G_CALLBACK(on_terminated), &recovery);
  g_signal_connect(recovery.view, "load-changed", G_CALLBACK(on_load_changed), &recovery);
}

bool show_crashed_page_due(ViewState& recovery, const std::string& uri) {
  if (recovery.crashed_page.empty())
    return false;
  const std::string page = std::exchange(recovery.crashed_page, {});
  load_own_page(recovery, OwnPage::crashed, page, uri);
  return true;
}

}  // namespace shell::gtk
