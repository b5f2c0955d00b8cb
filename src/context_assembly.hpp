// Building the application context, and doing so on the context worker.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "identity.hpp"
#include "shell/shell.hpp"

namespace qiro {

// The context from the configuration and the package information. Fails with the text of
// what went wrong when `version_text` is not a semantic version.
std::expected<shell::AppContext, std::string> assemble_app_context(
    std::string_view version_text = identity::version);

// Runs assemble_app_context on a thread of its own with an 8 MiB stack and waits for it. Fails with
// the complete text to report: the thread could not be made, or building the context failed.
std::expected<shell::AppContext, std::string> assemble_app_context_on_worker(
    std::string_view version_text = identity::version);

}  // namespace qiro
