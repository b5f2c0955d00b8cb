// The hooks for when something goes wrong and for the browser keys, in their own file: crashes,
// failed loads and their retries, the own pages' buttons, keys and zoom, the engine's
// permission requests and notifications (the block of backend/webview_hooks.hpp that names
// them).
#pragma once

#include "backend/webview_hooks.hpp"
#include "core/window/window_spec.hpp"

namespace shell {

// Fills that block of `hooks` for the window `spec`: its installation is the origin that may be
// asked about permissions.
void add_recovery_hooks(backend::WebViewHooks& hooks, const WindowSpec& spec);

}  // namespace shell
