// A new folder that only its owner, the system and administrators can use, for the downloaded
// bootstrapper: nobody else can put a file there (a swapped bootstrapper, a planted DLL beside
// it) between our check and its start. It is removed with everything in it at the end.
#pragma once

#include <expected>
#include <string>

namespace qiro::webview2_setup {

struct PrivateFolder {
  std::wstring path;

  PrivateFolder() = default;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  PrivateFolder(PrivateFolder&& other) noexcept : path(std::move(other.path)) {
    other.path.clear();
  }
  ~PrivateFolder();
};

// A fresh folder with a random name in the temporary folder.
std::expected<PrivateFolder, std::string> make_private_folder();

}  // namespace qiro::webview2_setup
