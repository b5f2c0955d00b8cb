// Everything the shell keeps for one web view, in one struct attached to the view once, made
// with it and freed with it: its hooks (the one copy its adapters answer with), the environment it
// was made in, the user's languages, and what the adapters for its troubles share: the end of
// its content process (webkit.crash_recovery), its failed top-level loads (webkit.load_failures),
// the client's own pages that both show instead of the page, with their buttons
// (webkit.own_pages), and its open permission questions (webkit.site_permissions).
#pragma once

#include <webkit/webkit.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/webview_hooks.hpp"
#include "core/crash_recovery/crash_reload_policy.hpp"
#include "core/load_failures/retry_schedule.hpp"

namespace shell::gtk {

struct WebviewEnvironment;
struct SitePermissions;

enum class OwnPage { none, failure, crashed };

struct ViewState {
  WebKitWebView* view = nullptr;  // the view this belongs to (it owns this)
  backend::WebViewHooks hooks;
  // A view on its way out follows no navigation and opens nothing: webview_hooks() finds no
  // hooks for it any more, while its own adapters finish what they started.
  bool retired = false;
  // The environment the view was made in, for its pop-ups; null for none.
  const WebviewEnvironment* environment = nullptr;
  std::vector<std::string> languages;  // the user's, for the own pages and questions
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
  // An own page for the entry on screen, while the step that brings it there is on its way (see
  // load_own_page_in_shown_entry).
  OwnPage due = OwnPage::none;
  std::string due_page;
  guint retry_timer = 0;       // the next automatic try, while one is armed
  gulong network_handler = 0;  // on the system's network monitor
  // The permission requests of the view's pages (webkit.site_permissions frees them).
  std::unique_ptr<SitePermissions, void (*)(SitePermissions*)> permissions{nullptr, nullptr};
};

// Attaches the state of `view`, with its hooks, the environment it was made in (null for none)
// and the user's languages (those of that environment), and starts the recovery adapters. Call
// before the view loads anything. The own pages' buttons are judged by the view's navigation
// adapter (settle_own_page_button).
ViewState& attach_view_state(WebKitWebView* view, backend::WebViewHooks hooks,
                             const WebviewEnvironment* environment,
                             const std::vector<std::string>& languages);

// The view's state, or null for a view without one (one the shell did not make, or none).
ViewState* view_state(WebKitWebView* view);

// The view is about to be asked for a load of the client's or the user's (see loads_asked).
void note_load_asked(WebKitWebView* view);

// A step to the entry of the back and forward list the view shows, which loads its address
// again in that entry (an own page shown in it included) and adds none.
void go_to_current_entry(WebKitWebView* view);

// The user asked for a reload (a key): it starts the crash count again; on the failure page it
// is a try of the failed address.
void reload_by_user(WebKitWebView* view, bool bypass_cache);

}  // namespace shell::gtk
