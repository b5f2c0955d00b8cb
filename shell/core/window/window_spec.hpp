// What a window is made of before a backend creates it, and the checks every backend relies
// on before it touches the platform.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/error.hpp"
#include "url/url.hpp"

namespace shell {

// A size in logical (device-independent) pixels.
struct LogicalSize {
  double width = 0;
  double height = 0;
  friend bool operator==(const LogicalSize&, const LogicalSize&) = default;
};

struct PhysicalSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const PhysicalSize&, const PhysicalSize&) = default;
};

// The shell's defaults for what a window builder does not set.
inline constexpr LogicalSize default_inner_size{800, 600};

struct WindowSpec {
  std::string label;
  url::Url external_url;  // the web view loads it directly
  std::string title;
  LogicalSize inner_size = default_inner_size;
  std::optional<LogicalSize> min_inner_size;  // no lower limit when unset
};

// Labels name windows to the rest of the shell (and to permission checks), so they must be
// non-empty, made of ASCII letters, digits and "-/:_", and unique among open windows. Sizes
// must be finite, positive and fit the platform's pixel range.
std::expected<void, Error> check_window_spec(const WindowSpec& spec,
                                             std::span<const std::string> open_labels);

// Logical pixels times the scale factor (effective DPI / 96), each side rounded to the nearest
// whole pixel.
PhysicalSize to_physical(LogicalSize size, double scale);

}  // namespace shell
