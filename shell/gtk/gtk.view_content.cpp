#include "gtk.view_content.hpp"

#include "gtk.browser_keys.hpp"
#include "gtk.closing.hpp"
#include "gtk.find_bar.hpp"
#include "gtk.loading_line.hpp"
#include "gtk.scope_bar.hpp"

namespace shell::gtk {
namespace {

constexpr char find_bar_key[] = "qiro-find-bar-widget";

}  // namespace

GtkWidget* make_view_content(WebKitWebView* view) {
  GtkWidget* overlay = gtk_overlay_new();
  gtk_overlay_set_child(GTK_OVERLAY(overlay), GTK_WIDGET(view));
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), make_loading_line(view));
  GtkWidget* find_bar = make_find_bar(view);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), find_bar);
  // The scope bar sits above the page, never over it.
  GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_append(GTK_BOX(content), make_scope_bar(view));
  gtk_widget_set_vexpand(overlay, TRUE);
  gtk_box_append(GTK_BOX(content), overlay);
  g_object_set_data(G_OBJECT(content), find_bar_key, find_bar);
  return content;
}

void attach_view_window(GtkWindow* window, WebKitWebView* view, GtkWidget* content,
                        const backend::WebViewHooks& hooks, bool popup) {
  auto* find_bar = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(content), find_bar_key));
  attach_browser_keys(window, view, find_bar, hooks.keys, popup);
  close_through_page(window, view);
}

}  // namespace shell::gtk
