// The default window icon as the shell keeps it, and the conversion from the pixel rows that
// the Windows icon loader hands out.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <vector>

#include "core/error.hpp"

namespace shell {

struct IconImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom

  friend bool operator==(const IconImage&, const IconImage&) = default;
};

// The side length asked of the icon loader for a system icon metric: a metric of 0 or below
// means the system gave no usable answer, and 32 pixels is the classic icon size.
int icon_side_for_metric(int metric);

// Turns 32-bit top-down BGRA rows of an icon's colour bitmap into RGBA. When every pixel's
// alpha is 0 the icon carries its transparency in the mask instead: a mask pixel whose first
// byte is 0 is opaque, any other value transparent. An icon without a colour bitmap
// (monochrome) is refused, as are buffers whose size does not match the dimensions.
std::expected<IconImage, Error> icon_from_bgra(std::uint32_t width, std::uint32_t height,
                                               std::optional<std::span<const std::uint8_t>> colour,
                                               std::span<const std::uint8_t> mask);

// The BGRA rows a Windows icon bitmap takes, from the kept RGBA image (alpha unchanged).
std::vector<std::uint8_t> icon_to_bgra(const IconImage& icon);

}  // namespace shell
