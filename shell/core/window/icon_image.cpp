#include "core/window/icon_image.hpp"

#include <algorithm>
#include <limits>
#include <string>

namespace shell {

int icon_side_for_metric(int metric) {
  return metric > 0 ? metric : 32;
}

std::expected<IconImage, Error> icon_from_bgra(std::uint32_t width, std::uint32_t height,
                                               std::optional<std::span<const std::uint8_t>> colour,
                                               std::span<const std::uint8_t> mask) {
  if (!colour) {
    return std::unexpected(Error{ErrorKind::invalid_input, "monochrome icons are not supported"});
  }
  if (width == 0 || height == 0) {
    return std::unexpected(Error{ErrorKind::invalid_input, "the icon has no pixels"});
  }
  const std::uint64_t pixels = std::uint64_t{width} * height;
  if (pixels > std::numeric_limits<std::size_t>::max() / 4 || colour->size() != pixels * 4) {
    return std::unexpected(
        Error{ErrorKind::invalid_input, "the icon's colour bitmap does not match its size of " +
                                            std::to_string(width) + "x" + std::to_string(height)});
  }
  IconImage image{width, height, std::vector<std::uint8_t>(colour->size())};
  const std::uint8_t* in = colour->data();
  std::uint8_t* out = image.rgba.data();
  bool any_alpha = false;
  for (std::size_t i = 0; i < pixels; ++i) {
    out[i * 4 + 0] = in[i * 4 + 2];
    out[i * 4 + 1] = in[i * 4 + 1];
    out[i * 4 + 2] = in[i * 4 + 0];
    out[i * 4 + 3] = in[i * 4 + 3];
    any_alpha = any_alpha || in[i * 4 + 3] != 0;
  }
  if (any_alpha) {
    return image;
  }
  if (mask.size() != pixels * 4) {
    return std::unexpected(
        Error{ErrorKind::invalid_input, "the icon's mask does not match its size of " +
                                            std::to_string(width) + "x" + std::to_string(height)});
  }
  for (std::size_t i = 0; i < pixels; ++i) {
    out[i * 4 + 3] = mask[i * 4] == 0 ? 255 : 0;
  }
  return image;
}

std::vector<std::uint8_t> icon_to_bgra(const IconImage& icon) {
  std::vector<std::uint8_t> bgra(icon.rgba.size());
  for (std::size_t i = 0; i + 3 < icon.rgba.size(); i += 4) {
    bgra[i] = icon.rgba[i + 2];
    bgra[i + 1] = icon.rgba[i + 1];
    bgra[i + 2] = icon.rgba[i];
    bgra[i + 3] = icon.rgba[i + 3];
  }
  return bgra;
}

}  // namespace shell
