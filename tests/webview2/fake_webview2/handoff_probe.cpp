#include "handoff_probe.hpp"

#include <windows.h>

#include "broken_rule.hpp"
#include "json_lines_log.hpp"
#include "running_handler.hpp"

namespace fake_webview2 {
namespace {

using ShellExecuteWFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

ShellExecuteWFn system_shell_execute = nullptr;
void** import_slot = nullptr;

HINSTANCE WINAPI watched_shell_execute(HWND window, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                       LPCWSTR folder, INT show) {
  Record("handoff").text("file", file).write();
  // "Threading model for WebView2 apps", Reentrancy: "If a WebView2 app tries to create a
  // nested message loop or modal UI synchronously within a WebView2 event handler, this
  // approach leads to attempted reentrancy. Such reentrancy isn't supported in WebView2 [...]
  // Instead, schedule the appropriate work to take place after the event handler is
  // completed." ShellExecuteW may show UI of its own (its hwnd is "used for displaying a UI or
  // error messages") and run the scheme handler's COM objects, so it is such work.
  if (const char* event = running_handler()) {
    rule_broken("nothing modal inside an event handler")
        .text("handler", event)
        .text("call", "ShellExecuteW")
        .write();
  }
  return system_shell_execute(window, verb, file, parameters, folder, show);
}

// The slot of `function` of `library` in the import address table of `module`.
void** find_import(HMODULE module, const char* library, const char* function) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) {
    return nullptr;
  }
  for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       entry->Name != 0; ++entry) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), library) != 0) {
      continue;
    }
    const DWORD names_at =
        entry->OriginalFirstThunk != 0 ? entry->OriginalFirstThunk : entry->FirstThunk;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + names_at);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
        continue;
      }
      const auto* named =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (lstrcmpA(reinterpret_cast<const char*>(named->Name), function) == 0) {
        return reinterpret_cast<void**>(&slots->u1.Function);
      }
    }
  }
  return nullptr;
}

bool write_slot(void** slot, void* value) {
  DWORD previous = 0;
  if (!VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &previous)) {
    return false;
  }
  *slot = value;
  VirtualProtect(slot, sizeof(void*), previous, &previous);
  return true;
}

}  // namespace

void watch_handoffs() {
  void** slot = find_import(GetModuleHandleW(nullptr), "shell32.dll", "ShellExecuteW");
  if (slot == nullptr || import_slot != nullptr) {
    return;
  }
  auto* system = reinterpret_cast<ShellExecuteWFn>(*slot);
  system_shell_execute = system;
  if (write_slot(slot, reinterpret_cast<void*>(&watched_shell_execute))) {
    import_slot = slot;
  }
}

void stop_watching_handoffs() {
  if (import_slot == nullptr) {
    return;
  }
  write_slot(import_slot, reinterpret_cast<void*>(system_shell_execute));
  import_slot = nullptr;
}

}  // namespace fake_webview2
