#include "win32/windows.environment.hpp"

#include <windows.h>

#include "shell/environment.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {

std::optional<std::wstring> read_environment_wide(const std::wstring& name) {
  std::wstring value(64, L'\0');
  // The value may change between the size query and the read (another thread setting it), so
  // the read is repeated until it fits.
  while (true) {
    SetLastError(ERROR_SUCCESS);
    const DWORD length =
        GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
        return std::nullopt;
      }
      return std::wstring();
    }
    if (length < value.size()) {
      value.resize(length);
      return value;
    }
    value.resize(length);  // the size including the terminating NUL
  }
}

}  // namespace shell::win32

// shell::read_env_var: GetEnvironmentVariableW matches the name without regard to case; the
// core decides what the UTF-16 value means.
namespace shell {

EnvReading read_env_var(const std::string& name) {
  const auto wide_name = win32::to_wide(name);
  if (!wide_name) {
    return EnvAbsent{};  // no variable can have a name that is not Unicode
  }
  const auto raw = win32::read_environment_wide(*wide_name);
  if (!raw) {
    return classify_env_utf16(std::nullopt);
  }
  return classify_env_utf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(raw->data()), raw->size()));
}

}  // namespace shell
