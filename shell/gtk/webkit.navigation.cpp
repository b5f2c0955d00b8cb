#include "webkit.navigation.hpp"

#include <string>

#include "core/navigation/from_webkit.hpp"
#include "core/navigation/popup_geometry.hpp"
#include "gtk.view_content.hpp"
#include "gtk.window.hpp"
#include "linux.url_handoff.hpp"
#include "webkit.own_pages.hpp"
#include "webkit.webview.hpp"

namespace shell::gtk {
namespace {

// What the engine tells about a navigation, as the policy reads it.
WebKitNavigationFacts facts_of(WebKitNavigationAction* action) {
  return {static_cast<int>(webkit_navigation_action_get_navigation_type(action)),
          webkit_navigation_action_is_redirect(action) != FALSE,
          webkit_navigation_action_is_user_gesture(action) != FALSE,
          webkit_navigation_action_get_mouse_button(action)};
}

NavigationCause navigation_cause(WebKitNavigationAction* action) {
  return webkit_navigation_cause(facts_of(action));
}

NavigationCause new_window_cause(WebKitNavigationAction* action) {
  return webkit_new_window_cause(facts_of(action));
}

// The verdicts that send the address out of the client.
void hand_over_if_sent_out(WebKitWebView* view, const backend::WebViewHooks& hooks,
                           NavigationVerdict verdict, const std::string& uri) {
  if (verdict != NavigationVerdict::open_in_browser && verdict != NavigationVerdict::hand_to_system)
    return;
  if (!hooks.handoff_address)
    return;
  if (auto address = hooks.handoff_address(uri))
    hand_over_uri(*address, GTK_WIDGET(view));
}

// The navigation policy's verdict on a navigation of the view itself. WebKitGTK does not say
// whether it is for the view's own document or one of its frames; the policy judges that case,
// and the view's own document is judged once more when its response arrives.
// Lets the engine go on when the verdict is `go_on`; otherwise hands the address over where the
// verdict sends it and turns the engine's navigation away.
gboolean follow_verdict(WebKitWebView* view, WebKitPolicyDecision* decision,
                        const backend::WebViewHooks& hooks, const std::string& uri,
                        NavigationVerdict verdict, NavigationVerdict go_on) {
  if (verdict == go_on) {
    webkit_policy_decision_use(decision);
  } else {
    hand_over_if_sent_out(view, hooks, verdict, uri);
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

gboolean on_navigation_action(WebKitWebView* view, WebKitPolicyDecision* decision,
                              const backend::WebViewHooks& hooks) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = request_uri(action);
  // The document the view shows until this navigation commits: a link within its own site
  // stays with it, even when that is a provider's sign-in page.
  const char* current = webkit_web_view_get_uri(view);
  NavigationRequest request{uri, navigation_cause(action), NavigationTarget::any_frame,
                            /*popup_features=*/false};
  request.current_url = current != nullptr ? current : "";
  const NavigationVerdict verdict = hooks.navigation(request);
  return follow_verdict(view, decision, hooks, uri, verdict, NavigationVerdict::stay);
}

// A link or form that targets a new window. Neither carries window features. When the verdict
// is a pop-up, the engine asks for its view next (on_create), which the same request decides.
gboolean on_new_window_action(WebKitWebView* view, WebKitPolicyDecision* decision,
                              const backend::WebViewHooks& hooks) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = request_uri(action);
  const NavigationVerdict verdict = hooks.navigation(
      {uri, new_window_cause(action), NavigationTarget::new_window, /*popup_features=*/false});
  return follow_verdict(view, decision, hooks, uri, verdict, NavigationVerdict::open_popup);
}

// The response for the view's own document: the engine says here that it is the window's, so
// what the policy let through as a frame's own document (data:, blob:) is judged as the
// window's. Whatever passes is left to the engine, which shows it or downloads it.
gboolean on_response(WebKitPolicyDecision* decision, const backend::WebViewHooks& hooks) {
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response))
    return FALSE;
  const NavigationVerdict verdict =
      hooks.navigation({request_uri(webkit_response_policy_decision_get_request(response)),
                        NavigationCause::other, NavigationTarget::top_frame,
                        /*popup_features=*/false});
  if (verdict != NavigationVerdict::refuse)
    return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer /*user_data*/) {
  // The own pages' buttons are the client's: they are caught before the policy sees them.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      settle_own_page_button(view, decision,
                             request_uri(webkit_navigation_policy_decision_get_navigation_action(
                                 WEBKIT_NAVIGATION_POLICY_DECISION(decision)))))
    return TRUE;
  const backend::WebViewHooks* hooks = webview_hooks(view);
  if (hooks == nullptr || !hooks->navigation) {
    // A view without its hooks follows nothing.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
      return on_navigation_action(view, decision, *hooks);
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      return on_new_window_action(view, decision, *hooks);
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      return on_response(decision, *hooks);
  }
  return FALSE;
}

// A pop-up between the engine's request for its view and the moment it is to be shown, when
// the engine has set the window features the page gave.
struct PendingPopup {
  std::string uri;
  NavigationCause cause;
  // The size of the opener's window when the page asked: the engine reports it as the pop-up's
  // size when the page gave none.
  int opener_width = 0;
  int opener_height = 0;
  bool decided = false;
};

void free_pending_popup(gpointer data, GClosure* /*closure*/) {
  delete static_cast<PendingPopup*>(data);
}

WindowFeatures reported_features(WebKitWebView* popup, const PendingPopup& pending) {
  WebKitWindowProperties* properties = webkit_web_view_get_window_properties(popup);
  GdkRectangle geometry{};
  webkit_window_properties_get_geometry(properties, &geometry);
  WindowFeatures features;
  read_reported_geometry(features, {geometry.x, geometry.y, geometry.width, geometry.height},
                         pending.opener_width, pending.opener_height);
  features.menubar = webkit_window_properties_get_menubar_visible(properties);
  features.toolbar = webkit_window_properties_get_toolbar_visible(properties);
  features.locationbar = webkit_window_properties_get_locationbar_visible(properties);
  features.statusbar = webkit_window_properties_get_statusbar_visible(properties);
  features.scrollbars = webkit_window_properties_get_scrollbars_visible(properties);
  features.resizable = webkit_window_properties_get_resizable(properties);
  return features;
}

gboolean destroy_window_later(gpointer window) {
  gtk_window_destroy(GTK_WINDOW(window));
  return G_SOURCE_REMOVE;
}

// The engine set the features: the pop-up is judged with them, then shown or closed again. The
// engine may say this more than once; the first time counts.
void on_ready_to_show(WebKitWebView* popup, gpointer data) {
  auto* pending = static_cast<PendingPopup*>(data);
  GtkWindow* window = window_of_view(popup);
  const backend::WebViewHooks* hooks = webview_hooks(popup);
  if (pending->decided || window == nullptr || hooks == nullptr || !hooks->new_window ||
      !hooks->navigation)
    return;
  pending->decided = true;
  // Links carry no features: what the engine reports for them is its own placeholder.
  const WindowFeatures features = pending->cause == NavigationCause::script
                                      ? reported_features(popup, *pending)
                                      : WindowFeatures{};
  const PopupWindow spec = hooks->new_window(features);
  const NavigationVerdict verdict = hooks->navigation(
      {pending->uri, pending->cause, NavigationTarget::new_window, spec.popup_features});
  if (verdict == NavigationVerdict::open_popup) {
    present_popup_window(window, spec);
    return;
  }
  hand_over_if_sent_out(popup, *hooks, verdict, pending->uri);
  retire_webview(popup);
  // Not while the engine is still telling the view about itself.
  g_idle_add_full(G_PRIORITY_DEFAULT, destroy_window_later, g_object_ref(window), g_object_unref);
}

// The page asks for a new window (window.open, or a link or form whose new window the policy
// let through). A script's window is judged here as if it asked for a pop-up, since the engine
// tells its features only when the window is to be shown; anything that would not be a pop-up
// even then never gets a view. The pop-up's view waits in a hidden window of the client that
// belongs to the opener's window.
GtkWidget* on_create(WebKitWebView* opener, WebKitNavigationAction* action, gpointer /*data*/) {
  const backend::WebViewHooks* hooks = webview_hooks(opener);
  GtkWindow* owner = window_of_view(opener);
  if (hooks == nullptr || !hooks->navigation || owner == nullptr)
    return nullptr;
  const std::string uri = request_uri(action);
  const NavigationCause cause = new_window_cause(action);
  const NavigationVerdict verdict =
      hooks->navigation({uri, cause, NavigationTarget::new_window,
                         /*popup_features=*/cause == NavigationCause::script});
  if (verdict != NavigationVerdict::open_popup) {
    hand_over_if_sent_out(opener, *hooks, verdict, uri);
    return nullptr;
  }
  // The pop-up is a window like the main one: loading line, find bar and browser keys, and
  // closing (by its close box or by the page's window.close()) through the page.
  WebKitWebView* popup = create_popup_webview(opener);
  GtkWidget* content = make_view_content(popup);
  attach_view_window(create_popup_window(owner, content), popup, content, *hooks);
  auto* pending = new PendingPopup{uri, cause, gtk_widget_get_width(GTK_WIDGET(owner)),
                                   gtk_widget_get_height(GTK_WIDGET(owner))};
  g_signal_connect_data(popup, "ready-to-show", G_CALLBACK(on_ready_to_show), pending,
                        free_pending_popup, GConnectFlags{});
  return GTK_WIDGET(popup);
}

}  // namespace

void attach_navigation(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
}

}  // namespace shell::gtk
