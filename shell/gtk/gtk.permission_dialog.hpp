// The native question for a permission request: a small modal window over the web view's
// window that names the site and what it wants, with a button for each answer.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>

#include "core/site_permissions/permission_policy.hpp"
#include "core/site_permissions/permission_prompt.hpp"

namespace shell::gtk {

// Shows the question over `parent` (may be null) and returns its window. `done` is called
// exactly once: with the answer of the button the user chose, or with nothing when the window
// closed without a choice (Escape, the window manager's close, `parent` going away, or
// gtk_window_destroy on the returned window).
GtkWindow* ask_permission(GtkWindow* parent, const PermissionPrompt& prompt,
                          std::function<void(std::optional<PermissionAnswer>)> done);

}  // namespace shell::gtk
