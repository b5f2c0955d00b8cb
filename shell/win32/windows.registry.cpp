#include "win32/windows.registry.hpp"

#include <windows.h>

#include <cstring>
#include <vector>

#include "win32/windows.wide_text.hpp"

namespace shell::win32 {

std::optional<std::string> read_registry_text(HKEY root, const std::wstring& key,
                                              const std::wstring& value, REGSAM view) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE | view, &handle) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::optional<std::string> text;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(handle, value.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    std::vector<BYTE> data(size + sizeof(wchar_t));
    if (RegQueryValueExW(handle, value.c_str(), nullptr, &type, data.data(), &size) ==
        ERROR_SUCCESS) {
      if ((type == REG_SZ || type == REG_EXPAND_SZ) && size % sizeof(wchar_t) == 0) {
        std::wstring units(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
        // Stored strings usually, but not always, carry their terminating NUL.
        while (!units.empty() && units.back() == L'\0') {
          units.pop_back();
        }
        text = from_wide(units);
      } else if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD number = 0;
        std::memcpy(&number, data.data(), sizeof(number));
        text = std::to_string(number);
      }
    }
  }
  RegCloseKey(handle);
  return text;
}

}  // namespace shell::win32
