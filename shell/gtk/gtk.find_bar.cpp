#include "gtk.find_bar.hpp"

#include <string>

#include "core/find_bar/find_bar_texts.hpp"
#include "webkit.view_state.hpp"

namespace shell::gtk {
namespace {

constexpr guint32 kFindOptions =
    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;

struct FindBar {
  WebKitWebView* view;  // the bar lives inside the view's window; the view outlives it
  GtkWidget* entry;
  GtkWidget* status;  // "2 of 7", "Not found"
  GtkWidget* previous;
  GtkWidget* next;
  FindPosition position;
  std::string last_text;  // what the user last searched for, kept while the bar is closed
};

FindBar* find_bar_of(GtkWidget* bar) {
  return static_cast<FindBar*>(g_object_get_data(G_OBJECT(bar), "qiro-find-bar"));
}

WebKitFindController* finder(const FindBar* bar) {
  return webkit_web_view_get_find_controller(bar->view);
}

UiLanguage language_of(const FindBar& bar) {
  const ViewState* state = view_state(bar.view);
  return state != nullptr ? choose_ui_language(state->languages) : UiLanguage::english;
}

void show_position(FindBar& bar) {
  const std::string status = find_status_text(bar.position, language_of(bar));
  gtk_label_set_text(GTK_LABEL(bar.status), status.c_str());
  const bool not_found = bar.position.searching && !current_match(bar.position) && !status.empty();
  if (not_found)
    gtk_widget_add_css_class(bar.entry, "error");
  else
    gtk_widget_remove_css_class(bar.entry, "error");
  // Nothing to step through without a text.
  gtk_widget_set_sensitive(bar.previous, bar.position.searching);
  gtk_widget_set_sensitive(bar.next, bar.position.searching);
}

void on_search_changed(GtkSearchEntry* entry, gpointer data) {
  auto* bar = static_cast<FindBar*>(data);
  const char* text = gtk_editable_get_text(GTK_EDITABLE(entry));
  const bool empty = text == nullptr || *text == '\0';
  // The field emptied by closing is no text of the user's.
  GtkWidget* search_bar = gtk_widget_get_ancestor(bar->entry, GTK_TYPE_SEARCH_BAR);
  if (search_bar != nullptr && gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(search_bar)))
    bar->last_text = empty ? "" : text;
  bar->position = find_text_changed(empty);
  show_position(*bar);
  if (empty) {
    webkit_find_controller_search_finish(finder(bar));
    return;
  }
  // Counting first: the engine's count takes its marks of the matches away when done, and with
  // them the highlight of a search before it.
  webkit_find_controller_count_matches(finder(bar), text, kFindOptions, G_MAXUINT);
  webkit_find_controller_search(finder(bar), text, kFindOptions, G_MAXUINT);
}

void step(FindBar& bar, FindStep direction) {
  if (!bar.position.searching)
    return;
  bar.position = find_stepped(bar.position, direction);
  show_position(bar);
  if (direction == FindStep::next)
    webkit_find_controller_search_next(finder(&bar));
  else
    webkit_find_controller_search_previous(finder(&bar));
}

void on_next(GtkWidget* /*source*/, gpointer data) {
  step(*static_cast<FindBar*>(data), FindStep::next);
}

void on_previous(GtkWidget* /*source*/, gpointer data) {
  step(*static_cast<FindBar*>(data), FindStep::previous);
}

void on_counted(WebKitFindController* /*controller*/, guint matches, gpointer search_bar) {
  FindBar* bar = find_bar_of(GTK_WIDGET(search_bar));
  if (bar == nullptr)
    return;
  bar->position = find_counted(bar->position, matches);
  show_position(*bar);
}

void on_found(WebKitFindController* /*controller*/, guint /*matches*/, gpointer search_bar) {
  FindBar* bar = find_bar_of(GTK_WIDGET(search_bar));
  if (bar == nullptr)
    return;
  bar->position = find_answered(bar->position, true);
  show_position(*bar);
}

void on_failed(WebKitFindController* /*controller*/, gpointer search_bar) {
  FindBar* bar = find_bar_of(GTK_WIDGET(search_bar));
  if (bar == nullptr)
    return;
  bar->position = find_answered(bar->position, false);
  show_position(*bar);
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
    step(*static_cast<FindBar*>(data), FindStep::previous);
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

// A button that the keyboard passes over: Return and Shift+Return in the field do the same.
GtkWidget* step_button(const char* icon) {
  GtkWidget* button = gtk_button_new_from_icon_name(icon);
  gtk_widget_set_focus_on_click(button, FALSE);
  gtk_widget_set_focusable(button, FALSE);
  return button;
}

}  // namespace

GtkWidget* make_find_bar(WebKitWebView* view) {
  GtkWidget* search_bar = gtk_search_bar_new();
  GtkWidget* entry = gtk_search_entry_new();
  gtk_editable_set_width_chars(GTK_EDITABLE(entry), 28);
  GtkWidget* status = gtk_label_new("");
  // Room for "888 of 888" without the bar changing its width as the count comes and goes.
  gtk_label_set_width_chars(GTK_LABEL(status), 12);
  gtk_label_set_xalign(GTK_LABEL(status), 1.0f);
  gtk_widget_add_css_class(status, "dim-label");
  GtkWidget* previous = step_button("go-up-symbolic");
  GtkWidget* next = step_button("go-down-symbolic");
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_box_append(GTK_BOX(row), entry);
  gtk_box_append(GTK_BOX(row), status);
  gtk_box_append(GTK_BOX(row), previous);
  gtk_box_append(GTK_BOX(row), next);
  gtk_search_bar_set_child(GTK_SEARCH_BAR(search_bar), row);
  gtk_search_bar_connect_entry(GTK_SEARCH_BAR(search_bar), GTK_EDITABLE(entry));
  gtk_search_bar_set_show_close_button(GTK_SEARCH_BAR(search_bar), TRUE);
  gtk_widget_set_halign(search_bar, GTK_ALIGN_END);
  gtk_widget_set_valign(search_bar, GTK_ALIGN_START);

  auto* bar = new FindBar{view, entry, status, previous, next, {}, {}};
  g_object_set_data_full(G_OBJECT(search_bar), "qiro-find-bar", bar,
                         [](gpointer data) { delete static_cast<FindBar*>(data); });
  show_position(*bar);
  g_signal_connect(entry, "search-changed", G_CALLBACK(on_search_changed), bar);
  g_signal_connect(entry, "activate", G_CALLBACK(on_next), bar);
  g_signal_connect(entry, "next-match", G_CALLBACK(on_next), bar);
  g_signal_connect(entry, "previous-match", G_CALLBACK(on_previous), bar);
  g_signal_connect(entry, "stop-search", G_CALLBACK(on_stop), search_bar);
  g_signal_connect(previous, "clicked", G_CALLBACK(on_previous), bar);
  g_signal_connect(next, "clicked", G_CALLBACK(on_next), bar);
  g_signal_connect(search_bar, "notify::search-mode-enabled", G_CALLBACK(on_mode_changed), bar);
  // The find controller belongs to the view: the handlers go with the bar.
  WebKitFindController* controller = webkit_web_view_get_find_controller(view);
  g_signal_connect_object(controller, "counted-matches", G_CALLBACK(on_counted), search_bar,
                          GConnectFlags{});
  g_signal_connect_object(controller, "found-text", G_CALLBACK(on_found), search_bar,
                          GConnectFlags{});
  g_signal_connect_object(controller, "failed-to-find-text", G_CALLBACK(on_failed), search_bar,
                          GConnectFlags{});
  // Before the field itself, which takes every Return as an activation.
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect(keys, "key-pressed", G_CALLBACK(on_key), bar);
  gtk_widget_add_controller(entry, keys);
  return search_bar;
}

void open_find_bar(GtkWidget* find_bar) {
  FindBar* bar = find_bar_of(find_bar);
  if (bar == nullptr)
    return;
  // The toolkit empties the field when the bar closes: opened again, the bar searches the last
  // text again (from its first match), selected so that typing replaces it, as browsers do.
  if (!gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(find_bar)) && !bar->last_text.empty())
    gtk_editable_set_text(GTK_EDITABLE(bar->entry), bar->last_text.c_str());
  // The view's languages are known once its hooks are attached, after the bar was made.
  const FindButtonTexts texts = find_button_texts(language_of(*bar));
  // The buttons show only an arrow: their words are the tooltip and what a screen reader says.
  gtk_widget_set_tooltip_text(bar->previous, texts.previous.c_str());
  gtk_widget_set_tooltip_text(bar->next, texts.next.c_str());
  gtk_accessible_update_property(GTK_ACCESSIBLE(bar->previous), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 texts.previous.c_str(), -1);
  gtk_accessible_update_property(GTK_ACCESSIBLE(bar->next), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 texts.next.c_str(), -1);
  gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(find_bar), TRUE);
  // A field that is still being revealed cannot take the focus yet: it takes it once mapped.
  if (gtk_widget_get_mapped(bar->entry))
    focus_field(bar->entry, nullptr);
  else
    g_signal_connect(bar->entry, "map", G_CALLBACK(focus_field_once), nullptr);
}

}  // namespace shell::gtk
