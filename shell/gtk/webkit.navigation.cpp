#include "webkit.navigation.hpp"

#include <string>

#include "core/navigation/from_webkit.hpp"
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

// The navigation policy's verdict on a navigation of the view itself. WebKitGTK does not say
// whether it is for the view's own document or one of its frames; the policy judges that case,
// and the view's own document is judged once more when its response arrives.
// Lets the engine go on when the verdict is `go_on`; otherwise hands the address over where the
// verdict sends it and turns the engine's navigation away.
gboolean follow_verdict(WebKitWebView* view, WebKitPolicyDecision* decision,
                        const backend::NavigationHooks& hooks, const std::string& uri,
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
                              const backend::NavigationHooks& hooks) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = request_uri(action);
  // The document the view shows until this navigation commits: a link within its own site
  // stays with it, even when that is a provider's sign-in page.
  const char* current = webkit_web_view_get_uri(view);
  NavigationRequest request{uri, navigation_cause(action), NavigationTarget::any_frame,
                            /*popup_features=*/false};
  request.current_url = current != nullptr ? current : "";
  const NavigationVerdict verdict = hooks.decide(request);
  return follow_verdict(view, decision, hooks, uri, verdict, NavigationVerdict::stay);
}

// A link or form that targets a new window. Neither carries window features. When the verdict
// is a pop-up, the engine asks for its view next (webkit.popups), which the same request decides.
gboolean on_new_window_action(WebKitWebView* view, WebKitPolicyDecision* decision,
                              const backend::NavigationHooks& hooks) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = request_uri(action);
  const NavigationVerdict verdict = hooks.decide(
      {uri, new_window_cause(action), NavigationTarget::new_window, /*popup_features=*/false});
  return follow_verdict(view, decision, hooks, uri, verdict, NavigationVerdict::open_popup);
}

// The response for the view's own document: the engine says here that it is the window's, so
// what the policy let through as a frame's own document (data:, blob:) is judged as the
// window's. Whatever passes is left to the engine, which shows it or downloads it.
gboolean on_response(WebKitPolicyDecision* decision, const backend::NavigationHooks& hooks) {
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response))
    return FALSE;
  const NavigationVerdict verdict =
      hooks.decide({request_uri(webkit_response_policy_decision_get_request(response)),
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
  if (hooks == nullptr || !hooks->navigation.decide) {
    // A view without its hooks follows nothing.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
      return on_navigation_action(view, decision, hooks->navigation);
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      return on_new_window_action(view, decision, hooks->navigation);
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      return on_response(decision, hooks->navigation);
  }
  return FALSE;
}

}  // namespace

NavigationCause new_window_cause(WebKitNavigationAction* action) {
  return webkit_new_window_cause(facts_of(action));
}

void hand_over_if_sent_out(WebKitWebView* view, const backend::NavigationHooks& hooks,
                           NavigationVerdict verdict, const std::string& uri) {
  if (verdict != NavigationVerdict::open_in_browser && verdict != NavigationVerdict::hand_to_system)
    return;
  if (!hooks.handoff_address)
    return;
  if (auto address = hooks.handoff_address(uri))
    hand_over_uri(*address, GTK_WIDGET(view));
}

void attach_navigation(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
}

}  // namespace shell::gtk
