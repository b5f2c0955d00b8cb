// The thin bar above a page that is not the installation's: the page's origin, whether its
// connection is secure, and a button back to the installation. It follows each document the
// view commits.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace shell::gtk {

// The bar for `view`, hidden until the view commits a document outside the installation's site.
GtkWidget* make_scope_bar(WebKitWebView* view);

}  // namespace shell::gtk
