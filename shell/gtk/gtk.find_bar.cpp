#include "gtk.find_bar.hpp"

namespace shell::gtk {
namespace {

constexpr guint32 kFindOptions =
    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;

struct FindBar {
  WebKitWebView* view;  // the bar lives inside the view's window; the view outlives it
  GtkWidget* entry;
};

FindBar* find_bar_of(GtkWidget* bar) {
  return static_cast<FindBar*>(g_object_get_data(G_OBJECT(bar), "qiro-find-bar"));
}

WebKitFindController* finder(const FindBar* bar) {
  return webkit_web_view_get_find_controller(bar->view);
}

void on_search_changed(GtkSearchEntry* entry, gpointer data) {
  const auto* bar = static_cast<FindBar*>(data);
  const char* text = gtk_editable_get_text(GTK_EDITABLE(entry));
  if (text == nullptr || *text == '\0') {
    webkit_find_controller_search_finish(finder(bar));
    return;
  }
  webkit_find_controller_search(finder(bar), text, kFindOptions, G_MAXUINT);
}

void on_next(GtkSearchEntry* /*entry*/, gpointer data) {
  webkit_find_controller_search_next(finder(static_cast<FindBar*>(data)));
}

void on_previous(GtkSearchEntry* /*entry*/, gpointer data) {
  webkit_find_controller_search_previous(finder(static_cast<FindBar*>(data)));
}

void on_stop(GtkSearchEntry* /*entry*/, gpointer search_bar) {
  gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(search_bar), FALSE);
}

// However the bar closes, the highlights go and the page has the keyboard again.
void on_mode_changed(GtkSearchBar* search_bar, GParamSpec* /*property*/, gpointer data) {
  if (gtk_search_bar_get_search_mode(search_bar))
    return;
  const auto* bar = static_cast<FindBar*>(data);
  webkit_find_controller_search_finish(finder(bar));
  gtk_widget_grab_focus(GTK_WIDGET(bar->view));
}

// Shift+Return goes back; the field's own activate handles Return.
gboolean on_key(GtkEventControllerKey* /*keys*/, guint keyval, guint /*keycode*/,
                GdkModifierType state, gpointer data) {
  if ((keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter) && (state & GDK_SHIFT_MASK)) {
    webkit_find_controller_search_previous(finder(static_cast<FindBar*>(data)));
    return TRUE;
  }
  return FALSE;
}

void focus_field(GtkWidget* entry, gpointer /*data*/) {
  gtk_widget_grab_focus(entry);
  gtk_editable_select_region(GTK_EDITABLE(entry), 0, -1);
}

void focus_field_once(GtkWidget* entry, gpointer data) {
  g_signal_handlers_disconnect_by_func(entry, reinterpret_cast<gpointer>(focus_field_once), data);
  focus_field(entry, data);
}

}  // namespace

GtkWidget* make_find_bar(WebKitWebView* view) {
  GtkWidget* search_bar = gtk_search_bar_new();
  GtkWidget* entry = gtk_search_entry_new();
  gtk_editable_set_width_chars(GTK_EDITABLE(entry), 28);
  gtk_search_bar_set_child(GTK_SEARCH_BAR(search_bar), entry);
  gtk_search_bar_connect_entry(GTK_SEARCH_BAR(search_bar), GTK_EDITABLE(entry));
  gtk_search_bar_set_show_close_button(GTK_SEARCH_BAR(search_bar), TRUE);
  gtk_widget_set_halign(search_bar, GTK_ALIGN_END);
  gtk_widget_set_valign(search_bar, GTK_ALIGN_START);

  auto* bar = new FindBar{view, entry};
  g_object_set_data_full(G_OBJECT(search_bar), "qiro-find-bar", bar,
                         [](gpointer data) { delete static_cast<FindBar*>(data); });
  g_signal_connect(entry, "search-changed", G_CALLBACK(on_search_changed), bar);
  g_signal_connect(entry, "activate", G_CALLBACK(on_next), bar);
  g_signal_connect(entry, "next-match", G_CALLBACK(on_next), bar);
  g_signal_connect(entry, "previous-match", G_CALLBACK(on_previous), bar);
  g_signal_connect(entry, "stop-search", G_CALLBACK(on_stop), search_bar);
  g_signal_connect(search_bar, "notify::search-mode-enabled", G_CALLBACK(on_mode_changed), bar);
  // Before the field itself, which takes every Return as an activation.
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect(keys, "key-pressed", G_CALLBACK(on_key), bar);
  gtk_widget_add_controller(entry, keys);
  return search_bar;
}

void open_find_bar(GtkWidget* find_bar) {
  const FindBar* bar = find_bar_of(find_bar);
  if (bar == nullptr)
    return;
  gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(find_bar), TRUE);
  // A field that is still being revealed cannot take the focus yet: it takes it once mapped.
  if (gtk_widget_get_mapped(bar->entry))
    focus_field(bar->entry, nullptr);
  else
    g_signal_connect(bar->entry, "map", G_CALLBACK(focus_field_once), nullptr);
}

}  // namespace shell::gtk
