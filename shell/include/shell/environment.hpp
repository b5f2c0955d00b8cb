// Reading the process environment through the platform's own interface.
#pragma once

#include <string>

#include "core/startup/env_reading.hpp"

namespace shell {

// Reads one variable. On Windows the name is matched without regard to case.
EnvReading read_env_var(const std::string& name);

}  // namespace shell
