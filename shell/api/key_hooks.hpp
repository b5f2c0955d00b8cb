// The hooks for the keys, extra mouse buttons and wheel turns a browser user expects, and zoom.
#pragma once

#include "backend/webview_hooks.hpp"
#include "core/window/window_spec.hpp"

namespace shell {

backend::KeyHooks make_key_hooks(const WindowSpec& spec);

}  // namespace shell
