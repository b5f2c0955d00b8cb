#include "windows.runtime_check.hpp"

#include "win32/webview2.runtime_loader.hpp"

namespace qiro::webview2_setup {

using namespace shell;
using namespace shell::win32;

// The settings as the loader layer reads them for the client itself, under the client's
// executable name (the client sets no application user model ID). A relative client path counts
// from this program's folder.
std::expected<FoundRuntime, Error> find_client_runtime(const std::string& client_path) {
  const LoaderSettings settings = read_loader_settings(std::nullopt, client_path);
  const std::string client =
      is_absolute_windows_path(client_path)
          ? client_path
          : join_windows_path(windows_path_folder(executable_path()), client_path);
  return find_runtime(settings, client);
}

std::string beside_this_program(std::string_view file_name) {
  const std::string self = executable_path();
  if (self.empty()) {
    return std::string(file_name);
  }
  return join_windows_path(windows_path_folder(self), file_name);
}

}  // namespace qiro::webview2_setup
