#include "gtk.style.hpp"

#include <set>

namespace shell::gtk {

void add_style_once(GtkWidget* widget, const char* css) {
  // Touched on the UI thread only.
  static std::set<const char*> added;
  if (!added.insert(css).second)
    return;
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css, -1);
  gtk_style_context_add_provider_for_display(gtk_widget_get_display(widget),
                                             GTK_STYLE_PROVIDER(provider),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

}  // namespace shell::gtk
