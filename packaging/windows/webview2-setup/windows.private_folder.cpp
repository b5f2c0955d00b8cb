#include "windows.private_folder.hpp"

#include <windows.h>

#include <objbase.h>
#include <sddl.h>

#include "win32/windows.error_text.hpp"

namespace qiro::webview2_setup {
namespace {

// Protected from inherited entries; full access for the owner, the system and administrators.
constexpr wchar_t kPrivateAccess[] = L"D:P(A;OICI;FA;;;OW)(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

std::wstring random_name() {
  GUID guid{};
  CoCreateGuid(&guid);
  wchar_t text[64] = {};
  StringFromGUID2(guid, text, 64);
  return std::wstring(L"qiro-ops-webview2-") + text;
}

void remove_tree(const std::wstring& folder) {
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") {
        continue;
      }
      const std::wstring child = folder + L"\\" + name;
      if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
          (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        remove_tree(child);
      } else {
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

PrivateFolder::~PrivateFolder() {
  if (!path.empty()) {
    remove_tree(path);
  }
}

std::expected<PrivateFolder, std::string> make_private_folder() {
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  if (length == 0 || length > MAX_PATH) {
    return std::unexpected("the temporary folder is not known (" +
                           shell::win32::os_error_text(GetLastError()) + ")");
  }
  SECURITY_ATTRIBUTES security{sizeof security, nullptr, FALSE};
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
          kPrivateAccess, SDDL_REVISION_1, &security.lpSecurityDescriptor, nullptr)) {
    return std::unexpected("the folder's access rules could not be made (" +
                           shell::win32::os_error_text(GetLastError()) + ")");
  }
  PrivateFolder folder;
  folder.path = std::wstring(temp) + random_name();
  const bool made = CreateDirectoryW(folder.path.c_str(), &security) != 0;
  const DWORD error = GetLastError();
  LocalFree(security.lpSecurityDescriptor);
  if (!made) {
    folder.path.clear();
    return std::unexpected("a folder for the download could not be made (" +
                           shell::win32::os_error_text(error) + ")");
  }
  return folder;
}

}  // namespace qiro::webview2_setup
