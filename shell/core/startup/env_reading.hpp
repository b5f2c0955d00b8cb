// Reading one variable of the process environment has three outcomes; the platform layer
// fetches the raw value and these functions decide which outcome it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace shell {

// The variable exists and holds valid Unicode; `value` is its UTF-8 text, unchanged (it may be
// empty).
struct EnvPresent {
  std::string value;
  friend bool operator==(const EnvPresent&, const EnvPresent&) = default;
};
// The variable does not exist in the process environment.
struct EnvAbsent {
  friend bool operator==(const EnvAbsent&, const EnvAbsent&) = default;
};
// The variable exists but its value is not valid Unicode.
struct EnvNotUnicode {
  friend bool operator==(const EnvNotUnicode&, const EnvNotUnicode&) = default;
};

using EnvReading = std::variant<EnvPresent, EnvAbsent, EnvNotUnicode>;

// From the bytes of a POSIX environment (nothing when the variable is missing).
EnvReading classify_env_bytes(std::optional<std::string_view> raw);

// From the UTF-16 units of a Windows environment (nothing when the variable is missing).
EnvReading classify_env_utf16(std::optional<std::u16string_view> raw);

// The value when present; otherwise `fallback`. Present values are taken as they are: no
// trimming, no case change, and an empty value is still the value.
std::string choose_value(const EnvReading& reading, std::string_view fallback);

}  // namespace shell
