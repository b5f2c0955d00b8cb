#include "win32/win32.window_icon.hpp"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "shell/window_icon.hpp"
#include "win32/windows.error_text.hpp"

namespace shell::win32 {
namespace {

Error failure(const char* what) {
  return Error{ErrorKind::io, std::string(what) + ": " + os_error_text(GetLastError())};
}

// The bitmap as width x height pixels of 32 bits, rows from top to bottom.
std::optional<std::vector<std::uint8_t>> read_pixels(HDC dc, HBITMAP bitmap, int width,
                                                     int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) !=
      height) {
    return std::nullopt;
  }
  return pixels;
}

}  // namespace

std::expected<IconImage, Error> load_default_window_icon(HMODULE module) {
  const int width = icon_side_for_metric(GetSystemMetrics(SM_CXICON));
  const int height = icon_side_for_metric(GetSystemMetrics(SM_CYICON));
  auto* icon = static_cast<HICON>(LoadImageW(module != nullptr ? module : GetModuleHandleW(nullptr),
                                             MAKEINTRESOURCEW(kDefaultIconGroup), IMAGE_ICON, width,
                                             height, LR_DEFAULTCOLOR));
  if (icon == nullptr) {
    return std::unexpected(failure("cannot load icon group 32512"));
  }
  ICONINFO parts{};
  if (!GetIconInfo(icon, &parts)) {
    auto error = failure("cannot read the icon");
    DestroyIcon(icon);
    return std::unexpected(std::move(error));
  }
  std::expected<IconImage, Error> result =
      std::unexpected(Error{ErrorKind::io, "cannot read the icon's pixels"});
  if (HDC dc = GetDC(nullptr); dc != nullptr) {
    if (parts.hbmColor == nullptr) {
      result = icon_from_bgra(width, height, std::nullopt, {});
    } else if (auto colour = read_pixels(dc, parts.hbmColor, width, height)) {
      // The mask is only consulted when the colour bitmap carries no alpha at all.
      auto mask =
          parts.hbmMask != nullptr ? read_pixels(dc, parts.hbmMask, width, height) : std::nullopt;
      const std::vector<std::uint8_t> empty;
      result = icon_from_bgra(
          width, height, std::span<const std::uint8_t>(*colour),
          mask ? std::span<const std::uint8_t>(*mask) : std::span<const std::uint8_t>(empty));
    }
    ReleaseDC(nullptr, dc);
  }
  if (parts.hbmColor != nullptr) {
    DeleteObject(parts.hbmColor);
  }
  if (parts.hbmMask != nullptr) {
    DeleteObject(parts.hbmMask);
  }
  DestroyIcon(icon);
  return result;
}

HICON make_icon(const IconImage& image) {
  if (image.width == 0 || image.height == 0 ||
      image.rgba.size() != std::size_t{image.width} * image.height * 4) {
    return nullptr;
  }
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = static_cast<LONG>(image.width);
  header.bV5Height = -static_cast<LONG>(image.height);  // top-down rows, as kept
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC dc = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&header),
                                    DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, dc);
  if (colour == nullptr || bits == nullptr) {
    if (colour != nullptr) {
      DeleteObject(colour);
    }
    return nullptr;
  }
  const std::vector<std::uint8_t> bgra = icon_to_bgra(image);
  std::memcpy(bits, bgra.data(), bgra.size());
  // With an alpha channel the mask is not consulted for drawing, but an icon needs one.
  // Monochrome rows are padded to 16 bits; all zero: opaque wherever alpha says so.
  const std::vector<std::uint8_t> mask_bits(((image.width + 15) / 16) * 2 * image.height, 0);
  HBITMAP mask = CreateBitmap(static_cast<int>(image.width), static_cast<int>(image.height), 1, 1,
                              mask_bits.data());
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = mask != nullptr ? CreateIconIndirect(&info) : nullptr;
  DeleteObject(colour);
  if (mask != nullptr) {
    DeleteObject(mask);
  }
  return icon;
}

}  // namespace shell::win32

namespace shell {

std::optional<IconImage> load_default_window_icon() {
  auto icon = win32::load_default_window_icon();
  if (!icon) {
    return std::nullopt;
  }
  return std::move(*icon);
}

}  // namespace shell
