// Our own loader layer for the WebView2 runtime: it reads the loader's documented settings and
// finds an installed runtime the way Microsoft's loader does, without the SDK.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/engine/runtime_discovery.hpp"
#include "core/error.hpp"

namespace shell::win32 {

// The path of this process's executable, or nothing when it cannot be read.
std::string executable_path();

// Each setting from its environment variable, else the machine's policy, else the user's. The
// policies' values are looked up under `app_id` (unless it is missing or empty), the file name
// of `executable` and "*", in that order (see loader_policy_value_names).
LoaderSettings read_loader_settings(std::optional<std::string> app_id, std::string_view executable);
// As above for this process: its application user model ID and its executable.
LoaderSettings read_loader_settings();

// The runtime the engine would be started from: the browser executable folder when one is set
// (relative folders count from the folder of `executable`), otherwise the first installed
// channel in search order.
std::expected<FoundRuntime, Error> find_runtime(const LoaderSettings& settings,
                                                std::string_view executable);
// As above, with relative folders counted from this process's executable.
std::expected<FoundRuntime, Error> find_runtime(const LoaderSettings& settings);

// The version of the runtime that can be used, as the loader's version query reports it.
std::expected<std::string, Error> available_browser_version();

}  // namespace shell::win32
