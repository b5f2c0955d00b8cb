#include "gtk.permission_dialog.hpp"

#include <string>

namespace shell::gtk {
namespace {

struct Question {
  std::function<void(std::optional<PermissionAnswer>)> done;
};

void answer(GtkWindow* dialog, std::optional<PermissionAnswer> given) {
  auto* question = static_cast<Question*>(g_object_get_data(G_OBJECT(dialog), "qiro-question"));
  if (question != nullptr && question->done) {
    auto done = std::move(question->done);
    question->done = nullptr;
    done(given);
  }
}

void on_allow(GtkButton* /*button*/, gpointer dialog) {
  answer(GTK_WINDOW(dialog), PermissionAnswer::allowed);
  gtk_window_destroy(GTK_WINDOW(dialog));
}

void on_deny(GtkButton* /*button*/, gpointer dialog) {
  answer(GTK_WINDOW(dialog), PermissionAnswer::denied);
  gtk_window_destroy(GTK_WINDOW(dialog));
}

// Every way the window goes without a button ends here.
void on_destroy(GtkWidget* dialog, gpointer /*data*/) {
  answer(GTK_WINDOW(dialog), std::nullopt);
}

GtkWidget* answer_button(const std::string& label, GCallback clicked, GtkWindow* dialog) {
  // The first letter is the button's mnemonic (Alt and that letter).
  GtkWidget* button = gtk_button_new_with_mnemonic(("_" + label).c_str());
  g_signal_connect(button, "clicked", clicked, dialog);
  return button;
}

}  // namespace

GtkWindow* ask_permission(GtkWindow* parent, const PermissionPrompt& prompt,
                          std::function<void(std::optional<PermissionAnswer>)> done) {
  GtkWindow* dialog = GTK_WINDOW(gtk_window_new());
  gtk_window_set_title(dialog, prompt.title.c_str());
  gtk_window_set_modal(dialog, TRUE);
  gtk_window_set_resizable(dialog, FALSE);
  if (parent != nullptr) {
    gtk_window_set_transient_for(dialog, parent);
    gtk_window_set_destroy_with_parent(dialog, TRUE);
  }
  g_object_set_data_full(G_OBJECT(dialog), "qiro-question", new Question{std::move(done)},
                         [](gpointer data) { delete static_cast<Question*>(data); });
  g_signal_connect(dialog, "destroy", G_CALLBACK(on_destroy), nullptr);

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 18);
  for (auto set_margin : {gtk_widget_set_margin_top, gtk_widget_set_margin_bottom,
                          gtk_widget_set_margin_start, gtk_widget_set_margin_end})
    set_margin(box, 18);
  GtkWidget* message = gtk_label_new(prompt.message.c_str());
  gtk_label_set_wrap(GTK_LABEL(message), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(message), 50);
  gtk_label_set_xalign(GTK_LABEL(message), 0);
  gtk_box_append(GTK_BOX(box), message);

  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  gtk_widget_set_halign(buttons, GTK_ALIGN_END);
  GtkWidget* deny = answer_button(prompt.deny_label, G_CALLBACK(on_deny), dialog);
  GtkWidget* allow = answer_button(prompt.allow_label, G_CALLBACK(on_allow), dialog);
  gtk_box_append(GTK_BOX(buttons), deny);
  gtk_box_append(GTK_BOX(buttons), allow);
  gtk_box_append(GTK_BOX(box), buttons);
  gtk_window_set_child(dialog, box);

  // Escape closes the window, which is no answer.
  GtkEventController* keys = gtk_shortcut_controller_new();
  gtk_shortcut_controller_add_shortcut(
      GTK_SHORTCUT_CONTROLLER(keys),
      gtk_shortcut_new(gtk_keyval_trigger_new(GDK_KEY_Escape, GdkModifierType(0)),
                       gtk_named_action_new("window.close")));
  gtk_widget_add_controller(GTK_WIDGET(dialog), keys);

  // Return on its own denies: allowing takes a deliberate choice.
  gtk_window_set_default_widget(dialog, deny);
  gtk_window_set_focus(dialog, deny);
  gtk_window_present(dialog);
  return dialog;
}

}  // namespace shell::gtk
