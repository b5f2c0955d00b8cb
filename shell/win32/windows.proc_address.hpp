// Functions that not every supported Windows version has (DPI, task dialog, thread names,
// application ids) are looked up at run time instead of being linked.
#pragma once

#include <windows.h>

namespace shell::win32 {

// The export `name` of `module` as a pointer of type Function (a function pointer type written
// to match the export's documented signature), or nullptr when the module or the export is
// missing.
template <typename Function>
Function find_export(HMODULE module, const char* name) {
  if (module == nullptr)
    return nullptr;
  // GetProcAddress returns a generic function pointer; the detour through void* is the cast
  // GCC accepts between unrelated function pointer types without a warning.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The same by the module's name: a module that is not loaded yet is loaded and stays loaded.
template <typename Function>
Function find_export(const wchar_t* module, const char* name) {
  HMODULE handle = GetModuleHandleW(module);
  if (handle == nullptr)
    handle = LoadLibraryW(module);
  return find_export<Function>(handle, name);
}

}  // namespace shell::win32
