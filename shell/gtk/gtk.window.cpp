#include "gtk.window.hpp"

#include <gdk/x11/gdkx.h>

#include <algorithm>
#include <cmath>

namespace shell::gtk {
namespace {

int whole_pixels(double logical) {
  return static_cast<int>(std::lround(logical));
}

// On X11 GTK fits every size it computes for a top-level window into the monitor's bounds: the
// default size when the window opens and each size the window is configured to later. A
// window here opens with its full inner size and has no upper limit, so after GTK's own
// computation the size is replaced by the one GTK would give without that fit: the inner size
// until the surface has been configured once, then the surface's current size, and never
// less than the minimum.
struct SizeRule {
  int opening_width;
  int opening_height;
  int min_width;  // 0 for no minimum
  int min_height;
  bool configured = false;
  // The size below the minimum that a layout was last asked for, so that a size GTK keeps
  // (a window manager insists on it) costs one layout, not one on every frame.
  int raised_from_width = 0;
  int raised_from_height = 0;
};

void on_compute_size(GdkToplevel* toplevel, GdkToplevelSize* size, gpointer data) {
  auto* rule = static_cast<SizeRule*>(data);
  GdkSurface* surface = GDK_SURFACE(toplevel);
  int width = rule->opening_width;
  int height = rule->opening_height;
  if (rule->configured) {
    width = gdk_surface_get_width(surface);
    height = gdk_surface_get_height(surface);
  }
  gdk_toplevel_size_set_size(size, std::max(width, rule->min_width),
                             std::max(height, rule->min_height));
}

// Without a window manager nothing holds an X11 window to its minimum-size hint, so a
// configure from outside may leave it smaller. GTK takes a configured size as given and lays
// the window out once with it; a further layout runs compute-size, which raises the size to
// the minimum, and GTK then resizes the window itself.
void raise_to_minimum(GdkSurface* surface, SizeRule& rule, int width, int height) {
  if (width >= rule.min_width && height >= rule.min_height) {
    rule.raised_from_width = rule.raised_from_height = 0;
    return;
  }
  if (width == rule.raised_from_width && height == rule.raised_from_height)
    return;
  rule.raised_from_width = width;
  rule.raised_from_height = height;
  gdk_surface_request_layout(surface);
}

void on_layout(GdkSurface* surface, int width, int height, gpointer data) {
  auto* rule = static_cast<SizeRule*>(data);
  rule->configured = true;
  raise_to_minimum(surface, *rule, width, height);
}

void free_size_rule(gpointer data, GClosure* /*closure*/) {
  delete static_cast<SizeRule*>(data);
}

void on_realize(GtkWidget* window, gpointer data) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  // Only X11 sizes a surface from compute-size alone; under Wayland the compositor's proposed
  // size reaches GTK through the same signal, and replacing it would undo the user's resizing.
  if (surface == nullptr || !GDK_IS_TOPLEVEL(surface) || !GDK_IS_X11_SURFACE(surface))
    return;
  auto* rule = new SizeRule(*static_cast<const SizeRule*>(data));
  // After GTK's own handler, so this one has the last word; the surface owns the rule.
  g_signal_connect_data(surface, "compute-size", G_CALLBACK(on_compute_size), rule, free_size_rule,
                        G_CONNECT_AFTER);
  g_signal_connect(surface, "layout", G_CALLBACK(on_layout), rule);
}

}  // namespace

GtkWindow* create_gtk_window(const WindowSpec& spec, GtkWidget* child) {
  GtkWindow* window = GTK_WINDOW(gtk_window_new());
  gtk_window_set_title(window, spec.title.c_str());
  const SizeRule rule{whole_pixels(spec.inner_size.width), whole_pixels(spec.inner_size.height),
                      spec.min_inner_size ? whole_pixels(spec.min_inner_size->width) : 0,
                      spec.min_inner_size ? whole_pixels(spec.min_inner_size->height) : 0};
  gtk_window_set_default_size(window, rule.opening_width, rule.opening_height);
  gtk_window_set_resizable(window, TRUE);
  // A size request on the content is what GTK turns into the window's minimum size (and the
  // X11 minimum-size hint); the window has no minimum of its own.
  if (spec.min_inner_size)
    gtk_widget_set_size_request(child, rule.min_width, rule.min_height);
  // The rule is copied for the surface when there is one.
  g_signal_connect_data(window, "realize", G_CALLBACK(on_realize), new SizeRule(rule),
                        free_size_rule, G_CONNECT_AFTER);
  gtk_widget_set_hexpand(child, TRUE);
  gtk_widget_set_vexpand(child, TRUE);
  gtk_window_set_child(window, child);
  return window;
}

GtkWindow* create_popup_window(GtkWindow* owner, GtkWidget* child) {
  GtkWindow* window = GTK_WINDOW(gtk_window_new());
  gtk_window_set_transient_for(window, owner);
  gtk_window_set_destroy_with_parent(window, TRUE);
  gtk_widget_set_hexpand(child, TRUE);
  gtk_widget_set_vexpand(child, TRUE);
  gtk_window_set_child(window, child);
  return window;
}

void present_popup_window(GtkWindow* window, const PopupWindow& popup) {
  gtk_window_set_title(window, popup.title.c_str());
  gtk_window_set_default_size(window, whole_pixels(popup.inner_size.width),
                              whole_pixels(popup.inner_size.height));
  gtk_window_present(window);
}

}  // namespace shell::gtk
