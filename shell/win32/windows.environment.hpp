// Reading the process environment through GetEnvironmentVariableW, which matches names
// without regard to case.
#pragma once

#include <optional>
#include <string>

namespace shell::win32 {

// The raw UTF-16 value; nothing when the variable does not exist. An empty value exists.
std::optional<std::wstring> read_environment_wide(const std::wstring& name);

}  // namespace shell::win32
