#include "linux.url_handoff.hpp"

#include <gio/gio.h>

#include "linux.engine_processes.hpp"

namespace shell::gtk {
namespace {

// The program GIO started is a child of ours but no engine process: the end of a run need not
// wait for the user's browser.
void on_launched(GAppLaunchContext* /*context*/, GAppInfo* /*info*/, GVariant* platform_data,
                 gpointer /*user_data*/) {
  gint32 pid = 0;
  if (platform_data != nullptr && g_variant_lookup(platform_data, "pid", "i", &pid) && pid > 0)
    ignore_child_process(pid);
}

}  // namespace

void hand_over_uri(const std::string& uri, GtkWidget* widget) {
  GdkAppLaunchContext* context = gdk_display_get_app_launch_context(
      widget != nullptr ? gtk_widget_get_display(widget) : gdk_display_get_default());
  g_signal_connect(context, "launched", G_CALLBACK(on_launched), nullptr);
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), G_APP_LAUNCH_CONTEXT(context), &error)) {
    // The scheme only: the rest of the address may be the user's own business.
    char* scheme = g_uri_parse_scheme(uri.c_str());
    g_printerr("qiro-ops-desktop: no program opened the %s: address: %s\n",
               scheme != nullptr ? scheme : "", error != nullptr ? error->message : "");
    g_free(scheme);
    g_clear_error(&error);
  }
  g_object_unref(context);
}

}  // namespace shell::gtk
