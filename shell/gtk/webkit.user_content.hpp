// The client's scripts in a web view's user content: each runs at the start of every document of
// the frames it is for.
#pragma once

#include <webkit/webkit.h>

namespace shell::gtk {

// Adds `source` to `manager` for `frames`, in `world` (one of the client's, which pages cannot
// reach) or, when `world` is null, in the page's own world.
void add_user_script(WebKitUserContentManager* manager, const char* source,
                     WebKitUserContentInjectedFrames frames, const char* world);

}  // namespace shell::gtk
