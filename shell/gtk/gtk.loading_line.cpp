#include "gtk.loading_line.hpp"

#include "gtk.style.hpp"

namespace shell::gtk {
namespace {

// Three pixels of the own pages' green across the top, nothing under the part still to come.
constexpr char kLineStyle[] =
    "progressbar.qiro-loading-line > trough { min-height: 3px; min-width: 0; padding: 0;"
    " border: none; border-radius: 0; background: none; }"
    "progressbar.qiro-loading-line > trough > progress { min-height: 3px; min-width: 0;"
    " margin: 0; border: none; border-radius: 0; background: #2f7d5a; }";

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer line) {
  const bool loading = event == WEBKIT_LOAD_STARTED || event == WEBKIT_LOAD_REDIRECTED;
  if (loading)
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(line),
                                  webkit_web_view_get_estimated_load_progress(view));
  gtk_widget_set_visible(GTK_WIDGET(line), loading);
}

void on_progress(WebKitWebView* view, GParamSpec* /*property*/, gpointer line) {
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(line),
                                webkit_web_view_get_estimated_load_progress(view));
}

}  // namespace

GtkWidget* make_loading_line(WebKitWebView* view) {
  GtkWidget* line = gtk_progress_bar_new();
  gtk_widget_add_css_class(line, "qiro-loading-line");
  add_style_once(line, kLineStyle);
  gtk_widget_set_valign(line, GTK_ALIGN_START);
  gtk_widget_set_hexpand(line, TRUE);
  gtk_widget_set_can_target(line, FALSE);
  gtk_widget_set_visible(line, FALSE);
  g_signal_connect_object(view, "load-changed", G_CALLBACK(on_load_changed), line, GConnectFlags{});
  g_signal_connect_object(view, "notify::estimated-load-progress", G_CALLBACK(on_progress), line,
                          GConnectFlags{});
  return line;
}

}  // namespace shell::gtk
