// Building a web view's hooks from the application context: the one place where engine events
// meet the core's decisions.
#pragma once

#include <string_view>

#include "backend/webview_hooks.hpp"
#include "core/app/app_context.hpp"
#include "core/window/window_spec.hpp"

namespace shell {

// The hooks of the web view of the window `spec`, served by a backend whose engine answers the
// local content at `local_origin`. They hold the context by reference (it outlives every
// window) and copies of the rest.
backend::WebViewHooks make_webview_hooks(const AppContext& context, const WindowSpec& spec,
                                         std::string_view local_origin);

}  // namespace shell
