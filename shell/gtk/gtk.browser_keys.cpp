#include "gtk.browser_keys.hpp"

#include "core/keys/key_codes.hpp"
#include "gtk.find_bar.hpp"
#include "webkit.browser_keys.hpp"
#include "webkit.view_state.hpp"

namespace shell::gtk {
namespace {

constexpr char keys_key[] = "qiro-browser-keys";

struct BrowserKeys {
  GtkWindow* window;
  WebKitWebView* view;
  GtkWidget* find_bar;
  backend::KeyHooks hooks;
  bool popup;
};

Modifiers modifiers_of(GdkModifierType state) {
  return Modifiers{.control = (state & GDK_CONTROL_MASK) != 0,
                   .shift = (state & GDK_SHIFT_MASK) != 0,
                   .alt = (state & GDK_ALT_MASK) != 0,
                   .super = (state & GDK_SUPER_MASK) != 0};
}

void on_print_finished(WebKitPrintOperation* operation, gpointer /*data*/) {
  g_object_unref(operation);
}

// The print dialog runs a loop of its own until it closes, so it starts after the key's event.
gboolean run_print_dialog(gpointer window) {
  const auto* keys = static_cast<const BrowserKeys*>(g_object_get_data(G_OBJECT(window), keys_key));
  if (keys != nullptr) {
    WebKitPrintOperation* operation = webkit_print_operation_new(keys->view);
    if (webkit_print_operation_run_dialog(operation, keys->window) ==
        WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
      // Printing goes on after the dialog; the operation ends with it.
      g_signal_connect(operation, "finished", G_CALLBACK(on_print_finished), nullptr);
    } else {
      g_object_unref(operation);
    }
  }
  g_object_unref(window);
  return G_SOURCE_REMOVE;
}

void perform(BrowserKeys& keys, BrowserAction action) {
  WebKitWebView* view = keys.view;
  switch (action) {
    case BrowserAction::none:
      return;
    case BrowserAction::reload:
    case BrowserAction::reload_bypassing_cache:
      reload_by_user(view, action == BrowserAction::reload_bypassing_cache);
      return;
    case BrowserAction::zoom_in:
    case BrowserAction::zoom_out:
    case BrowserAction::zoom_reset:
      webkit_web_view_set_zoom_level(view,
                                     keys.hooks.zoom(action, webkit_web_view_get_zoom_level(view)));
      return;
    case BrowserAction::back:
      if (webkit_web_view_can_go_back(view)) {
        note_load_asked(view);
        webkit_web_view_go_back(view);
      }
      return;
    case BrowserAction::forward:
      if (webkit_web_view_can_go_forward(view)) {
        note_load_asked(view);
        webkit_web_view_go_forward(view);
      }
      return;
    case BrowserAction::find_in_page:
      open_find_bar(keys.find_bar);
      return;
    case BrowserAction::print:
      g_idle_add(run_print_dialog, g_object_ref(keys.window));
      return;
    case BrowserAction::close_window:
      // As the close box: a close request, which asks the page (gtk.closing).
      gtk_window_close(keys.window);
      return;
  }
}

gboolean act_on_key(BrowserKeys& keys, Key key, GdkModifierType state) {
  const BrowserAction action = keys.hooks.browser_key(
      KeyPress{key, modifiers_of(state), /*page_consumed=*/false, keys.popup});
  perform(keys, action);
  return action != BrowserAction::none;
}

gboolean on_key(GtkEventControllerKey* /*controller*/, guint keyval, guint /*keycode*/,
                GdkModifierType state, gpointer data) {
  const Key key = key_from_gdk_keyval(keyval);
  if (key == Key::left || key == Key::right)
    return FALSE;  // never comes back from the engine: the page's script reports it
  return act_on_key(*static_cast<BrowserKeys*>(data), key, state);
}

void on_button(GtkGestureClick* gesture, int /*presses*/, double /*x*/, double /*y*/,
               gpointer data) {
  auto* keys = static_cast<BrowserKeys*>(data);
  auto* controller = GTK_EVENT_CONTROLLER(gesture);
  const BrowserAction action = keys->hooks.browser_button(MouseButtonPress{
      mouse_button_from_gdk(gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture))),
      modifiers_of(gtk_event_controller_get_current_event_state(controller)),
      /*page_consumed=*/false});
  // Any other button is the page's, untouched.
  gtk_gesture_set_state(GTK_GESTURE(gesture), action == BrowserAction::none
                                                  ? GTK_EVENT_SEQUENCE_DENIED
                                                  : GTK_EVENT_SEQUENCE_CLAIMED);
  perform(*keys, action);
}

gboolean on_scroll(GtkEventControllerScroll* controller, double /*dx*/, double dy, gpointer data) {
  if (dy == 0)
    return FALSE;
  auto* keys = static_cast<BrowserKeys*>(data);
  const BrowserAction action = keys->hooks.browser_wheel(WheelTurn{
      dy < 0 ? WheelDirection::up : WheelDirection::down,
      modifiers_of(gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(controller))),
      /*page_consumed=*/false});
  perform(*keys, action);
  return action != BrowserAction::none;
}

// GTK's inspector opens on Ctrl+Shift+I and Ctrl+Shift+D through this keybinding signal, in its
// default handler. The signal has no accumulator, so a handler's answer does not keep the
// default handler from running: the emission is stopped instead.
gboolean on_enable_debugging(GtkWindow* window, gboolean /*toggle*/, gpointer /*data*/) {
  g_signal_stop_emission_by_name(window, "enable-debugging");
  return TRUE;
}

}  // namespace

void attach_browser_keys(GtkWindow* window, WebKitWebView* view, GtkWidget* find_bar,
                         const backend::KeyHooks& hooks, bool popup) {
  auto* keys = new BrowserKeys{window, view, find_bar, hooks, popup};
  g_object_set_data_full(G_OBJECT(window), keys_key, keys,
                         [](gpointer data) { delete static_cast<BrowserKeys*>(data); });

  // Bubbling up to the window, after the view: the engine passes a key on only when the page
  // did not handle it.
  GtkEventController* key_controller = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(key_controller, GTK_PHASE_BUBBLE);
  g_signal_connect(key_controller, "key-pressed", G_CALLBACK(on_key), keys);
  gtk_widget_add_controller(GTK_WIDGET(window), key_controller);
  // The engine takes every arrow key as handled (it scrolls, Alt held or not): the arrows the
  // page did not cancel come from its script instead.
  report_unhandled_arrow_keys(view, G_OBJECT(window), [keys](Key key, const Modifiers& modifiers) {
    perform(*keys, keys->hooks.browser_key(
                       KeyPress{key, modifiers, /*page_consumed=*/false, keys->popup}));
  });

  // The view claims every button and wheel event for itself, so these look first.
  GtkGesture* buttons = gtk_gesture_click_new();
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(buttons), 0);
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(buttons), GTK_PHASE_CAPTURE);
  g_signal_connect(buttons, "pressed", G_CALLBACK(on_button), keys);
  gtk_widget_add_controller(GTK_WIDGET(window), GTK_EVENT_CONTROLLER(buttons));

  GtkEventController* wheel = gtk_event_controller_scroll_new(GtkEventControllerScrollFlags(
      GTK_EVENT_CONTROLLER_SCROLL_VERTICAL | GTK_EVENT_CONTROLLER_SCROLL_DISCRETE));
  gtk_event_controller_set_propagation_phase(wheel, GTK_PHASE_CAPTURE);
  g_signal_connect(wheel, "scroll", G_CALLBACK(on_scroll), keys);
  gtk_widget_add_controller(GTK_WIDGET(window), wheel);

  g_signal_connect(window, "enable-debugging", G_CALLBACK(on_enable_debugging), nullptr);
  // The engine's developer tools (its inspector and the context menu's "Inspect Element") stay
  // off, whatever the engine's default.
  webkit_settings_set_enable_developer_extras(webkit_web_view_get_settings(view), FALSE);
}

}  // namespace shell::gtk
