// The hooks for when something goes wrong: the end of the content process, failed top-level
// loads and their retries, and the buttons of the client's own pages.
#pragma once

#include "backend/webview_hooks.hpp"

namespace shell {

backend::FailureHooks make_failure_hooks();

}  // namespace shell
