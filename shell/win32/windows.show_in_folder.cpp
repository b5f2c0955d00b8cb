#include "win32/windows.show_in_folder.hpp"

#include <windows.h>

#include <shlobj.h>

namespace shell::win32 {

void show_in_folder(const std::wstring& path) {
  // The file's own item list names its folder and the file: no item list of its own needed.
  PIDLIST_ABSOLUTE item = ILCreateFromPathW(path.c_str());
  if (item == nullptr)
    return;
  SHOpenFolderAndSelectItems(item, 0, nullptr, 0);
  ILFree(item);
}

}  // namespace shell::win32
