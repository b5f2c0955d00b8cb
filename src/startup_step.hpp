// The start-up step: find the installation address and open the window "main" on it.
#pragma once

#include <expected>

#include "shell/shell.hpp"

namespace qiro {

// The address the reading stands for (the value, or the built-in default), parsed. A text
// that does not parse gives an invalid-input error with the parser's description.
std::expected<url::Url, shell::Error> resolve_address(const shell::EnvReading& reading);

// Reads the variable, resolves the address and builds the window "main" on it.
std::expected<void, shell::Error> open_main_window(shell::App& app);

}  // namespace qiro
