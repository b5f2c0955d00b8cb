#include "windows.runtime_check.hpp"

#include <windows.h>

#include "webview2/webview2.runtime_loader.hpp"
#include "win32/windows.environment.hpp"
#include "win32/windows.registry.hpp"
#include "win32/windows.wide_text.hpp"

namespace qiro::webview2_setup {
namespace {

using namespace shell;
using namespace shell::win32;

std::wstring wide(std::string_view text) {
  return to_wide(text).value_or(L"");
}

// As the loader layer reads them for the client itself: each setting from its environment
// variable, else the machine's policy, else the user's, under the client's executable name (the
// client sets no application user model ID).
LoaderSettings client_loader_settings(const std::string& client_path) {
  const std::wstring value_name = wide(loader_policy_value_name(std::nullopt, client_path));
  LoaderSettings settings;
  for (const LoaderSetting setting : kLoaderSettings) {
    SettingSources sources;
    if (auto raw = read_environment_wide(wide(loader_setting_variable(setting)))) {
      sources.environment = from_wide(*raw);
    }
    if (!sources.environment || sources.environment->empty()) {
      const std::wstring key = wide(loader_policy_key(setting));
      sources.machine_policy = read_registry_text(HKEY_LOCAL_MACHINE, key, value_name);
      sources.user_policy = read_registry_text(HKEY_CURRENT_USER, key, value_name);
    }
    set_loader_setting(settings, setting, resolve_loader_setting(sources));
  }
  return settings;
}

}  // namespace

std::expected<FoundRuntime, Error> find_client_runtime(const std::string& client_path) {
  LoaderSettings settings = client_loader_settings(client_path);
  if (settings.browser_executable_folder && !settings.browser_executable_folder->empty()) {
    settings.browser_executable_folder =
        resolve_browser_executable_folder(*settings.browser_executable_folder, client_path);
  }
  return find_runtime(settings);
}

std::string beside_this_program(std::string_view file_name) {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return std::string(file_name);
    }
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return join_windows_path(windows_path_folder(from_wide_lossy(path)), file_name);
}

}  // namespace qiro::webview2_setup
