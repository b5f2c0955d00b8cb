#include "core/debugging/debugger_switches.hpp"

#include <vector>

#include "text/ascii.hpp"

namespace shell {
namespace {

bool is_separator(char c) {
  return c == ',' || c == ':' || c == ';' || c == ' ' || c == '\t';
}

bool opens_debugger(std::string_view flag) {
  return text::ascii_iequal(flag, "interactive") || text::ascii_iequal(flag, "all");
}

}  // namespace

std::optional<std::string> debug_flags_without_debugger(std::string_view flags) {
  std::string kept;
  std::size_t at = 0;
  while (at < flags.size()) {
    while (at < flags.size() && is_separator(flags[at]))
      ++at;
    std::size_t end = at;
    while (end < flags.size() && !is_separator(flags[end]))
      ++end;
    const std::string_view flag = flags.substr(at, end - at);
    if (!flag.empty() && !opens_debugger(flag)) {
      if (!kept.empty())
        kept += ',';
      kept += flag;
    }
    at = end;
  }
  if (kept.empty())
    return std::nullopt;
  return kept;
}

}  // namespace shell
