#include "win32/windows.url_handoff.hpp"

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <string>

#include "win32/windows.error_text.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {

std::expected<void, Error> open_address(std::string_view address) {
  const auto wide = to_wide(address);
  if (!wide || wide->empty())
    return std::unexpected(Error{ErrorKind::invalid_input, "the address is not Unicode"});
  // ShellExecuteW reports success as a value above 32 and otherwise one of its SE_ERR codes,
  // which share their numbers with the system's error codes.
  const auto result = reinterpret_cast<std::intptr_t>(
      ShellExecuteW(nullptr, L"open", wide->c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result > 32)
    return {};
  return std::unexpected(
      Error{ErrorKind::io, "cannot open " + std::string(address) + ": " +
                               os_error_text(static_cast<std::uint32_t>(result))});
}

}  // namespace shell::win32
