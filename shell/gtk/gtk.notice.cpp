#include "gtk.notice.hpp"

namespace shell::gtk {
namespace {

constexpr int kActionResponse = 1;

void on_response(GtkDialog* dialog, int response, gpointer data) {
  const auto* action = static_cast<const NoticeAction*>(data);
  // The action may open a window of its own: the notice is out of its way first.
  std::function<void()> run;
  if (action != nullptr && response == kActionResponse)
    run = action->run;
  gtk_window_destroy(GTK_WINDOW(dialog));
  if (run)
    run();
}

}  // namespace

void show_notice(GtkWindow* parent, const DownloadNotice& notice,
                 std::optional<NoticeAction> action) {
  // The text goes in as an argument of "%s", never as the format: names come from pages.
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT,
                                             notice.error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO,
                                             GTK_BUTTONS_CLOSE, "%s", notice.text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), notice.title.c_str());
  // Room for a long file name and folder without a narrow column of text.
  gtk_window_set_default_size(GTK_WINDOW(dialog), 480, -1);
  NoticeAction* kept = nullptr;
  if (action && action->run) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), action->label.c_str(), kActionResponse);
    kept = new NoticeAction(std::move(*action));
    g_object_set_data_full(G_OBJECT(dialog), "qiro-notice-action", kept,
                           [](gpointer data) { delete static_cast<NoticeAction*>(data); });
  }
  // Close (the toolkit's, in its words) stays the default: Return just dismisses the notice.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CLOSE);
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), kept);
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace shell::gtk
