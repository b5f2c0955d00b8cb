#include "core/window/window_spec.hpp"

#include <algorithm>
#include <cmath>

namespace shell {
namespace {

bool is_label_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '/' || c == ':' || c == '_';
}

// Generous but finite: a window side beyond this cannot be represented by any platform.
constexpr double max_side = 1'000'000;

bool is_usable_size(LogicalSize size) {
  return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
         size.height > 0 && size.width <= max_side && size.height <= max_side;
}

std::string describe_size(LogicalSize size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height);
}

}  // namespace

std::expected<void, Error> check_window_spec(const WindowSpec& spec,
                                             std::span<const std::string> open_labels) {
  if (spec.label.empty()) {
    return std::unexpected(Error{ErrorKind::invalid_input, "a window label must not be empty"});
  }
  if (!std::all_of(spec.label.begin(), spec.label.end(), is_label_char)) {
    return std::unexpected(
        Error{ErrorKind::invalid_input,
              "window label \"" + spec.label + "\" may only hold ASCII letters, digits and -/:_"});
  }
  if (std::find(open_labels.begin(), open_labels.end(), spec.label) != open_labels.end()) {
    return std::unexpected(
        Error{ErrorKind::window, "a window with the label \"" + spec.label + "\" already exists"});
  }
  if (!is_usable_size(spec.inner_size)) {
    return std::unexpected(
        Error{ErrorKind::invalid_input, "unusable inner size " + describe_size(spec.inner_size)});
  }
  if (spec.min_inner_size && !is_usable_size(*spec.min_inner_size)) {
    return std::unexpected(
        Error{ErrorKind::invalid_input,
              "unusable minimum inner size " + describe_size(*spec.min_inner_size)});
  }
  return {};
}

PhysicalSize to_physical(LogicalSize size, double scale) {
  const auto side = [scale](double logical) {
    return static_cast<std::int32_t>(std::lround(logical * scale));
  };
  return PhysicalSize{side(size.width), side(size.height)};
}

}  // namespace shell
