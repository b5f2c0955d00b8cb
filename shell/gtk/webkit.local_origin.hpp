// The local origin on WebKitGTK. The engine cannot answer http itself, so the local origin is
// the custom URI scheme named by the local-origin label ("qiro://localhost/..."), answered by
// the same core function as on Windows.
#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <string_view>

#include "core/local_origin/local_answer.hpp"

namespace shell::gtk {

// Registers the scheme on the web context that the web views share, once, before any of them
// navigates. Each request is answered by the requesting view's hook (in its state, see
// webkit.view_state), on a worker thread, and the answer handed back to the engine on the main
// thread.
void register_local_origin(WebKitWebContext* context);

}  // namespace shell::gtk
