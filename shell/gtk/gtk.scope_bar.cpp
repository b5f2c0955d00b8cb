#include "gtk.scope_bar.hpp"

#include <string>

#include "gtk.style.hpp"
#include "webkit.view_state.hpp"
#include "webkit.webview.hpp"

namespace shell::gtk {
namespace {

constexpr char kBarStyle[] =
    "box.qiro-scope-bar { background: #e8efe9; color: #173b2d; padding: 2px 8px;"
    " border-bottom: 1px solid #c5d3c8; font-size: 0.9em; }"
    "box.qiro-scope-bar button { padding: 0 8px; min-height: 0; }";

constexpr char kLabelKey[] = "qiro-scope-bar-label";
constexpr char kButtonKey[] = "qiro-scope-bar-button";
constexpr char kBackKey[] = "qiro-scope-bar-back";

void show_for_document(WebKitWebView* view, GtkWidget* bar) {
  const ViewState* recovery = view_state(view);
  if (recovery == nullptr || !recovery->hooks.navigation.scope_bar) {
    gtk_widget_set_visible(bar, FALSE);
    return;
  }
  const auto shown = recovery->hooks.navigation.scope_bar(view_uri(view), recovery->languages);
  if (!shown) {
    gtk_widget_set_visible(bar, FALSE);
    return;
  }
  gtk_label_set_text(GTK_LABEL(g_object_get_data(G_OBJECT(bar), kLabelKey)), shown->text.c_str());
  gtk_button_set_label(GTK_BUTTON(g_object_get_data(G_OBJECT(bar), kButtonKey)),
                       shown->back_label.c_str());
  g_object_set_data_full(G_OBJECT(bar), kBackKey, g_strdup(shown->back_url.c_str()), g_free);
  gtk_widget_set_visible(bar, TRUE);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer bar) {
  if (event == WEBKIT_LOAD_COMMITTED)
    show_for_document(view, GTK_WIDGET(bar));
}

void on_back(GtkButton* button, gpointer view) {
  GtkWidget* bar = gtk_widget_get_parent(GTK_WIDGET(button));
  const auto* back = static_cast<const char*>(g_object_get_data(G_OBJECT(bar), kBackKey));
  if (back == nullptr)
    return;
  note_load_asked(WEBKIT_WEB_VIEW(view));
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), back);
}

}  // namespace

GtkWidget* make_scope_bar(WebKitWebView* view) {
  GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_widget_add_css_class(bar, "qiro-scope-bar");
  add_style_once(bar, kBarStyle);
  GtkWidget* label = gtk_label_new("");
  gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_MIDDLE);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_widget_set_hexpand(label, TRUE);
  GtkWidget* button = gtk_button_new_with_label("");
  gtk_box_append(GTK_BOX(bar), label);
  gtk_box_append(GTK_BOX(bar), button);
  g_object_set_data(G_OBJECT(bar), kLabelKey, label);
  g_object_set_data(G_OBJECT(bar), kButtonKey, button);
  gtk_widget_set_visible(bar, FALSE);
  g_signal_connect_object(view, "load-changed", G_CALLBACK(on_load_changed), bar, GConnectFlags{});
  g_signal_connect(button, "clicked", G_CALLBACK(on_back), view);
  return bar;
}

}  // namespace shell::gtk
