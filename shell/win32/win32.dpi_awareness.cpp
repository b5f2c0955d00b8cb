#include "win32/win32.dpi_awareness.hpp"

#include <windows.h>

#include "win32/windows.proc_address.hpp"

namespace shell::win32 {
namespace {

// ERROR_ACCESS_DENIED (or E_ACCESSDENIED) is how Windows says the awareness was set before.
DpiCall from_win32(BOOL ok) {
  if (ok) {
    return DpiCall::ok;
  }
  return GetLastError() == ERROR_ACCESS_DENIED ? DpiCall::already_set : DpiCall::failed;
}

}  // namespace

DpiOutcome declare_dpi_awareness() {
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  using SetAwareness = HRESULT(WINAPI*)(int);
  using SetAware = BOOL(WINAPI*)();
  constexpr int kProcessPerMonitorDpiAware = 2;

  DpiSetters setters;
  if (auto set_context = find_export<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
    setters.set_context = [set_context](DpiSetter which) {
      return from_win32(set_context(which == DpiSetter::context_per_monitor_v2
                                        ? DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
                                        : DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE));
    };
  }
  if (auto set_awareness = find_export<SetAwareness>(L"shcore.dll", "SetProcessDpiAwareness")) {
    setters.set_process_awareness = [set_awareness] {
      const HRESULT result = set_awareness(kProcessPerMonitorDpiAware);
      if (SUCCEEDED(result)) {
        return DpiCall::ok;
      }
      return result == E_ACCESSDENIED ? DpiCall::already_set : DpiCall::failed;
    };
  }
  if (auto set_aware = find_export<SetAware>(L"user32.dll", "SetProcessDPIAware")) {
    setters.set_dpi_aware = [set_aware] { return from_win32(set_aware()); };
  }
  return declare_per_monitor_dpi_awareness(setters);
}

}  // namespace shell::win32
