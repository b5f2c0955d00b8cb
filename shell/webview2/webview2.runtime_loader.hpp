// Our own loader layer for the WebView2 runtime: it reads the loader's documented settings and
// finds an installed runtime the way Microsoft's loader does, without the SDK.
#pragma once

#include <expected>
#include <string>

#include "core/engine/runtime_discovery.hpp"
#include "core/error.hpp"

namespace shell::win32 {

// Each setting from its environment variable, else the machine's policy, else the user's. The
// policies' value name is the process's application user model ID, else its executable's name.
LoaderSettings read_loader_settings();

// The runtime the engine would be started from: the browser executable folder when one is set
// (relative folders count from the executable's folder), otherwise the first installed channel
// in search order.
std::expected<FoundRuntime, Error> find_runtime(const LoaderSettings& settings);

// The version of the runtime that can be used, as the loader's version query reports it.
std::expected<std::string, Error> available_browser_version();

}  // namespace shell::win32
