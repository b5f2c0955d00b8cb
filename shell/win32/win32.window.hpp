// The top-level window: size from logical pixels at the primary monitor's DPI, the minimum
// client area through WM_GETMINMAXINFO, closing through the default handling.
#pragma once

#include <windows.h>

#include <expected>

#include "core/error.hpp"
#include "core/window/window_spec.hpp"
#include "win32/win32.monitor_dpi.hpp"
#include "win32/win32.platform.hpp"

namespace shell::win32 {

// Creates the window (not yet shown) at the system's default position, with a client area of
// spec.inner_size logical pixels.
std::expected<HWND, Error> create_top_level_window(const WindowSpec& spec, Win32Platform* platform,
                                                   Win32Platform::NativeWindow* record);

// The window's frame for a client area of `client` physical pixels at `dpi`.
SIZE window_size_for_client(PhysicalSize client, DWORD style, DWORD ex_style, UINT dpi);

}  // namespace shell::win32
