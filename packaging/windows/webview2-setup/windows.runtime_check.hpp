// The same runtime check as the client's: the client's loader layer, with the loader's settings
// read under the client's executable name (the policies are kept per executable) and a relative
// browser executable folder counted from the client's folder, not from this program's.
#pragma once

#include <expected>
#include <string>

#include "core/engine/runtime_discovery.hpp"
#include "core/error.hpp"

namespace qiro::webview2_setup {

std::expected<shell::FoundRuntime, shell::Error> find_client_runtime(
    const std::string& client_path);

// A file beside this program, such as the client in its installation folder.
std::string beside_this_program(std::string_view file_name);

}  // namespace qiro::webview2_setup
