#include "gtk.closing.hpp"

namespace shell::gtk {
namespace {

gboolean on_close_request(GtkWindow* /*window*/, gpointer view) {
  // The engine runs the page's beforeunload handlers and answers with the view's close signal,
  // right away when the page has nothing to ask.
  webkit_web_view_try_close(WEBKIT_WEB_VIEW(view));
  return TRUE;
}

void on_view_close(WebKitWebView* /*view*/, gpointer window) {
  gtk_window_destroy(GTK_WINDOW(window));
}

}  // namespace

void close_through_page(GtkWindow* window, WebKitWebView* view) {
  g_signal_connect_object(window, "close-request", G_CALLBACK(on_close_request), view,
                          GConnectFlags{});
  g_signal_connect_object(view, "close", G_CALLBACK(on_view_close), window, GConnectFlags{});
}

}  // namespace shell::gtk
