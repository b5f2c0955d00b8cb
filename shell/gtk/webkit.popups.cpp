#include "webkit.popups.hpp"

#include <string>

#include "core/navigation/popup_geometry.hpp"
#include "gtk.view_content.hpp"
#include "gtk.window.hpp"
#include "webkit.navigation.hpp"
#include "webkit.webview.hpp"

namespace shell::gtk {
namespace {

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
  if (pending->decided || window == nullptr || hooks == nullptr || !hooks->navigation.new_window ||
      !hooks->navigation.decide)
    return;
  pending->decided = true;
  // Links carry no features: what the engine reports for them is its own placeholder.
  const WindowFeatures features = pending->cause == NavigationCause::script
                                      ? reported_features(popup, *pending)
                                      : WindowFeatures{};
  const PopupWindow spec = hooks->navigation.new_window(features);
  const NavigationVerdict verdict = hooks->navigation.decide(
      {pending->uri, pending->cause, NavigationTarget::new_window, spec.popup_features});
  if (verdict == NavigationVerdict::open_popup) {
    present_popup_window(window, spec);
    return;
  }
  hand_over_if_sent_out(popup, hooks->navigation, verdict, pending->uri);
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
  if (hooks == nullptr || !hooks->navigation.decide || owner == nullptr)
    return nullptr;
  const std::string uri = request_uri(action);
  const NavigationCause cause = new_window_cause(action);
  const NavigationVerdict verdict =
      hooks->navigation.decide({uri, cause, NavigationTarget::new_window,
                                /*popup_features=*/cause == NavigationCause::script});
  if (verdict != NavigationVerdict::open_popup) {
    hand_over_if_sent_out(opener, hooks->navigation, verdict, uri);
    return nullptr;
  }
  // The pop-up is a window like the main one: loading line, find bar and browser keys, and
  // closing (by its close box or by the page's window.close()) through the page.
  WebKitWebView* popup = create_popup_webview(opener);
  GtkWidget* content = make_view_content(popup);
  attach_view_window(create_popup_window(owner, content), popup, content, *hooks,
                     /*popup=*/true);
  auto* pending = new PendingPopup{uri, cause, gtk_widget_get_width(GTK_WIDGET(owner)),
                                   gtk_widget_get_height(GTK_WIDGET(owner))};
  g_signal_connect_data(popup, "ready-to-show", G_CALLBACK(on_ready_to_show), pending,
                        free_pending_popup, GConnectFlags{});
  return GTK_WIDGET(popup);
}

}  // namespace

void attach_popups(WebKitWebView* view) {
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
}

}  // namespace shell::gtk
