#include "gtk.notice.hpp"

namespace shell::gtk {

void show_notice(GtkWindow* parent, const DownloadNotice& notice) {
  // The text goes in as an argument of "%s", never as the format: names come from pages.
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT,
                                             notice.error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO,
                                             GTK_BUTTONS_CLOSE, "%s", notice.text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), notice.title.c_str());
  g_signal_connect(dialog, "response", G_CALLBACK(gtk_window_destroy), nullptr);
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace shell::gtk
