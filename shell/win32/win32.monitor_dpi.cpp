#include "win32/win32.monitor_dpi.hpp"

#include "win32/windows.proc_address.hpp"

namespace shell::win32 {

UINT primary_monitor_dpi() {
  using GetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  constexpr int kEffectiveDpi = 0;
  HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (auto get_dpi = find_export<GetDpiForMonitor>(L"shcore.dll", "GetDpiForMonitor")) {
    UINT x = 0;
    UINT y = 0;
    if (SUCCEEDED(get_dpi(primary, kEffectiveDpi, &x, &y)) && x > 0) {
      return x;
    }
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen != nullptr) {
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT window_dpi(HWND window) {
  using GetDpiForWindow = UINT(WINAPI*)(HWND);
  if (auto get_dpi = find_export<GetDpiForWindow>(L"user32.dll", "GetDpiForWindow")) {
    if (const UINT dpi = get_dpi(window); dpi > 0) {
      return dpi;
    }
  }
  return primary_monitor_dpi();
}

}  // namespace shell::win32
