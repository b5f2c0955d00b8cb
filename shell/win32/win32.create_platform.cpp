// Making the Windows platform: the process declares itself per-monitor DPI aware and checks
// once whether a WebView2 runtime can be used; both hold for the life of the process.
#include "win32/webview2.runtime_loader.hpp"
#include "win32/win32.dpi_awareness.hpp"
#include "win32/win32.platform.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::backend {

std::expected<std::unique_ptr<Platform>, Error> create_platform(const AppContext& context) {
  // A failure here is the system's choice (or an older system) and changes nothing we do:
  // windows are still sized from the DPI Windows reports.
  win32::declare_dpi_awareness();
  win32::RuntimeCheck runtime;
  const auto found = win32::find_runtime(win32::read_loader_settings());
  if (found) {
    runtime.present = true;
    runtime.folder = win32::to_wide(found->folder).value_or(L"");
    runtime.folder_given = !found->channel.has_value();
  }
  return std::make_unique<win32::Win32Platform>(context, std::move(runtime));
}

}  // namespace shell::backend
