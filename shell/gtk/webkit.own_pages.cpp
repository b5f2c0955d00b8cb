#include "webkit.own_pages.hpp"

#include <utility>

#include "webkit.load_failures.hpp"

namespace shell::gtk {
namespace {

// Which page the view shows changes when a load commits: the own page asked for, or any other.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* recovery = static_cast<ViewState*>(data);
  if (event == WEBKIT_LOAD_STARTED) {
    recovery->loads_asked_at_start = recovery->loads_asked;
    // The step that brings an own page into its entry loads nothing of the page it stands for.
    if (recovery->due != OwnPage::none)
      webkit_web_view_stop_loading(view);
  }
  if (event != WEBKIT_LOAD_COMMITTED)
    return;
  // Whatever came in, no own page is due any more.
  recovery->due = OwnPage::none;
  recovery->due_page.clear();
  recovery->shown = recovery->loading;
  recovery->loading = OwnPage::none;
  recovery->installation_page_shown = recovery->shown == OwnPage::none;
  if (recovery->shown == OwnPage::none)
    forget_failure(*recovery);
}

struct PendingAction {
  WebKitWebView* view;  // a reference of its own
  PageAction action;
};

// The action runs once the engine is done with the navigation it replaces.
gboolean perform_action(gpointer data) {
  auto* pending = static_cast<PendingAction*>(data);
  if (ViewState* recovery = view_state(pending->view)) {
    if (pending->action == PageAction::try_again) {
      try_failed_address_again(*recovery);
    } else {
      reload_by_user(pending->view, /*bypass_cache=*/false);
    }
  }
  g_object_unref(pending->view);
  delete pending;
  return G_SOURCE_REMOVE;
}

}  // namespace

void load_own_page(ViewState& recovery, OwnPage which, const std::string& page,
                   const std::string& address) {
  recovery.loading = which;
  note_load_asked(recovery.view);
  webkit_web_view_load_alternate_html(recovery.view, page.c_str(), address.c_str(), nullptr);
}

void load_own_page_in_shown_entry(ViewState& recovery, OwnPage which, const std::string& page,
                                  const std::string& address) {
  WebKitBackForwardList* history = webkit_web_view_get_back_forward_list(recovery.view);
  if (webkit_back_forward_list_get_current_item(history) == nullptr) {
    load_own_page(recovery, which, page, address);
    return;
  }
  recovery.due = which;
  recovery.due_page = page;
  note_load_asked(recovery.view);
  go_to_current_entry(recovery.view);
}

bool show_page_due(ViewState& recovery, const std::string& uri) {
  if (recovery.due == OwnPage::none)
    return false;
  const OwnPage which = std::exchange(recovery.due, OwnPage::none);
  const std::string page = std::exchange(recovery.due_page, {});
  load_own_page(recovery, which, page, uri);
  return true;
}

void watch_own_pages(ViewState& recovery) {
  g_signal_connect(recovery.view, "load-changed", G_CALLBACK(on_load_changed), &recovery);
}

bool settle_own_page_button(WebKitWebView* view, WebKitPolicyDecision* decision,
                            const std::string& uri) {
  ViewState* recovery = view_state(view);
  if (recovery == nullptr)
    return false;
  const PageActionVerdict verdict =
      recovery->hooks.failures.page_action(uri, recovery->shown != OwnPage::none);
  if (verdict.kind == PageActionVerdict::Kind::not_an_action)
    return false;
  webkit_policy_decision_ignore(decision);
  if (verdict.kind == PageActionVerdict::Kind::perform && verdict.action) {
    g_idle_add(perform_action,
               new PendingAction{WEBKIT_WEB_VIEW(g_object_ref(view)), *verdict.action});
  }
  return true;
}

}  // namespace shell::gtk
