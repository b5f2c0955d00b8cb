// The hooks for the keys, extra mouse buttons and wheel turns a browser user expects, and zoom.
#pragma once

#include "backend/webview_hooks.hpp"

namespace shell {

backend::KeyHooks make_key_hooks();

}  // namespace shell
