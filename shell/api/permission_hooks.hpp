// The hooks for the engine's permission requests and the pages' notifications.
#pragma once

#include "backend/webview_hooks.hpp"
#include "core/window/window_spec.hpp"

namespace shell {

// The hooks for the window `spec`: its installation is the origin that may be asked about
// permissions. One memory of answers serves every copy of them (a window and its pop-ups).
backend::PermissionHooks make_permission_hooks(const WindowSpec& spec);

}  // namespace shell
