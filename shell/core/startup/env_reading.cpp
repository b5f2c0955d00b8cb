#include "core/startup/env_reading.hpp"

#include "text/utf8.hpp"

namespace shell {

EnvReading classify_env_bytes(std::optional<std::string_view> raw) {
  if (!raw)
    return EnvAbsent{};
  if (!text::is_valid_utf8(*raw))
    return EnvNotUnicode{};
  return EnvPresent{std::string(*raw)};
}

EnvReading classify_env_utf16(std::optional<std::u16string_view> raw) {
  if (!raw)
    return EnvAbsent{};
  auto text = text::utf16_to_utf8(*raw);
  if (!text)
    return EnvNotUnicode{};
  return EnvPresent{std::move(*text)};
}

std::string choose_value(const EnvReading& reading, std::string_view fallback) {
  if (const auto* present = std::get_if<EnvPresent>(&reading))
    return present->value;
  return std::string(fallback);
}

}  // namespace shell
