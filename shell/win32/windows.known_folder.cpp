#include "win32/windows.known_folder.hpp"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "win32/windows.error_text.hpp"

namespace shell::win32 {
namespace {

bool is_folder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool is_separator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

std::expected<std::wstring, Error> known_folder(const KNOWNFOLDERID& id, const char* name) {
  PWSTR path = nullptr;
  const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &path);
  if (FAILED(result) || path == nullptr) {
    CoTaskMemFree(path);
    return std::unexpected(Error{ErrorKind::io, std::string("cannot resolve the ") + name + ": " +
                                                    os_error_text(static_cast<DWORD>(result))});
  }
  std::wstring folder(path);
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

std::expected<std::wstring, Error> local_app_data_folder() {
  return known_folder(FOLDERID_LocalAppData, "local application data folder");
}

std::expected<std::wstring, Error> downloads_folder() {
  return known_folder(FOLDERID_Downloads, "downloads folder");
}

std::expected<std::wstring, Error> profile_folder() {
  return known_folder(FOLDERID_Profile, "profile folder");
}

std::expected<void, Error> create_folder_tree(const std::wstring& path) {
  if (path.empty()) {
    return std::unexpected(Error{ErrorKind::io, "no folder to create"});
  }
  // Walk from the top: every prefix that ends before a separator is a parent to make.
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && !is_separator(path[i])) {
      continue;
    }
    const std::wstring prefix = path.substr(0, i);
    if (prefix.empty() || is_separator(prefix.back()) || prefix.back() == L':' ||
        is_folder(prefix)) {
      continue;
    }
    if (!CreateDirectoryW(prefix.c_str(), nullptr)) {
      const DWORD code = GetLastError();
      // Another process may have made it meanwhile; anything else is a real failure.
      if (code != ERROR_ALREADY_EXISTS || !is_folder(prefix)) {
        return std::unexpected(Error{ErrorKind::io, os_error_text(code)});
      }
    }
  }
  return {};
}

}  // namespace shell::win32
