// The local origin on WebKitGTK. The engine cannot answer http itself, so the local origin is
// the custom URI scheme named by the local-origin label ("qiro://localhost/..."), answered by
// the same core function as on Windows.
#pragma once

#include <webkit/webkit.h>

#include <string_view>

#include "core/local_origin/local_content.hpp"

namespace shell::gtk {

// Registers the scheme on the web context that the web views share, once, before any of them
// navigates. Answers are computed off the main thread and handed back to the engine on it.
// The table's bytes must outlive the context (they are static data of the program).
void register_local_origin(WebKitWebContext* context, const LocalContentTable& table);

// Remembers the window origin of `view`, which every answer to its requests carries in
// Access-Control-Allow-Origin. Set once, when the view is prepared from its start URL.
void set_window_origin(WebKitWebView* view, std::string_view origin);

}  // namespace shell::gtk
