// Showing a file selected in its folder, in the shell's file browser.
#pragma once

#include <string>

namespace shell::win32 {

// SHOpenFolderAndSelectItems for the file at the absolute `path`. It may start the shell's
// browser and wait for its window, so it runs on the UI thread (COM initialised) outside any
// handler of the engine's. A path the shell does not know does nothing.
void show_in_folder(const std::wstring& path);

}  // namespace shell::win32
