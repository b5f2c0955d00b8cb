#include "webkit.own_pages.hpp"

#include "webkit.load_failures.hpp"

namespace shell::gtk {
namespace {

// Which page the view shows changes when a load commits: the own page asked for, or any other.
void on_load_changed(WebKitWebView* /*view*/, WebKitLoadEvent event, gpointer data) {
  auto* recovery = static_cast<ViewState*>(data);
  if (event == WEBKIT_LOAD_STARTED)
    recovery->loads_asked_at_start = recovery->loads_asked;
  if (event != WEBKIT_LOAD_COMMITTED)
    return;
  recovery->crashed_page.clear();  // whatever came in, the crashed page is due no more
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
