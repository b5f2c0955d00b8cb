// Handing an address to the user's browser or to the system's handler of its scheme.
#pragma once

#include <expected>
#include <string_view>

#include "core/error.hpp"

namespace shell::win32 {

// Opens `address` (one well-formed URI, as the handoff hook gives it) with the default verb of
// its scheme's registered handler. The address is the only thing handed over: no command line
// or shell of ours is involved, and the handler receives it as one argument.
std::expected<void, Error> open_address(std::string_view address);

}  // namespace shell::win32
