#include "webkit.crash_recovery.hpp"

#include <chrono>
#include <string>

#include "webkit.own_pages.hpp"
#include "webkit.webview.hpp"

namespace shell::gtk {
namespace {

// Every reason counts alike: a crash, the memory limit, or an end asked for through the API
// (which the client never asks for).
void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason /*reason*/,
                   gpointer data) {
  auto* recovery = static_cast<ViewRecovery*>(data);
  recovery->installation_page_shown = false;
  const std::string address = view_uri(view);
  const backend::CrashStep step = recovery->hooks.content_process_ended(
      recovery->crashes, std::chrono::steady_clock::now(), address, recovery->languages);
  if (step.response == CrashResponse::reload_now) {
    // A new content process loads the page again; the session's cookies, storage and cache
    // are the network process's and stay as they are.
    note_load_asked(view);
    webkit_web_view_reload(view);
    return;
  }
  load_own_page(*recovery, OwnPage::crashed, step.page, address);
}

}  // namespace

void watch_crash_recovery(ViewRecovery& recovery) {
  g_signal_connect(recovery.view, "web-process-terminated", G_CALLBACK(on_terminated), &recovery);
}

}  // namespace shell::gtk
