#include "webkit.crash_recovery.hpp"

#include <chrono>
#include <string>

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
  // In the entry of the page that ended, which never runs again.
  load_own_page_in_shown_entry(*recovery, OwnPage::crashed, step.page, address);
}

}  // namespace

void watch_crash_recovery(ViewState& recovery) {
  g_signal_connect(recovery.view, "web-process-terminated", G_CALLBACK(on_terminated), &recovery);
}

}  // namespace shell::gtk
