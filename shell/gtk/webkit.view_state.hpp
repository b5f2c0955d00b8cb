// What the adapters for a web view's troubles share: the end of its content process
// (webkit.crash_recovery), its failed top-level loads (webkit.load_failures) and the client's own
// pages that both show instead of the page, with their buttons (webkit.own_pages). One per view,
// made with it and freed with it.
#pragma once

#include <webkit/webkit.h>

#include <string>
#include <vector>

#include "backend/webview_hooks.hpp"
#include "core/crash_recovery/crash_reload_policy.hpp"
#include "core/load_failures/retry_schedule.hpp"

namespace shell::gtk {

enum class OwnPage { none, failure, crashed };

struct ViewRecovery {
  WebKitWebView* view = nullptr;  // the view this belongs to (it owns this)
  backend::WebViewHooks hooks;
  std::vector<std::string> languages;  // the user's, for the own pages
  CrashReloadPolicy crashes;
  RetrySchedule retries;
  // The own page asked for and not yet committed, and the one the view shows.
  OwnPage loading = OwnPage::none;
  OwnPage shown = OwnPage::none;
  // A page of the installation is on screen: committed, not an own page, its content process
  // still there.
  bool installation_page_shown = false;
  // The loads the view was asked for (its first page, tries, reloads, own pages, history keys),
  // and their count when the top-level load under way began: a cancelled load that was followed
  // by another was replaced.
  unsigned loads_asked = 0;
  unsigned loads_asked_at_start = 0;
  std::string failed_address;  // while the failure page is shown or retried
  guint retry_timer = 0;       // the next automatic try, while one is armed
  gulong network_handler = 0;  // on the system's network monitor
};

// Starts the recovery adapters of `view` with its hooks and the user's languages (those of the
// view's environment). Call before the view loads anything.
// The own pages' buttons are judged by the view's navigation adapter (settle_own_page_button).
void attach_recovery(WebKitWebView* view, const backend::WebViewHooks& hooks,
                     const std::vector<std::string>& languages);

// The view's recovery, or null for a view without one.
ViewRecovery* view_recovery(WebKitWebView* view);

// The view is about to be asked for a load of the client's or the user's (see loads_asked).
void note_load_asked(WebKitWebView* view);

// The user asked for a reload (a key): it starts the crash count again; on the failure page it
// is a try of the failed address.
void reload_by_user(WebKitWebView* view, bool bypass_cache);

}  // namespace shell::gtk
