#include "win32/webview2.runtime_loader.hpp"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

#include "win32/windows.environment.hpp"
#include "win32/windows.proc_address.hpp"
#include "win32/windows.registry.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

std::wstring wide(std::string_view text) {
  return to_wide(text).value_or(L"");
}

std::optional<std::string> app_user_model_id() {
  using GetId = HRESULT(WINAPI*)(PWSTR*);
  // shell32 is linked, so it is loaded already.
  const auto get_id = find_export<GetId>(GetModuleHandleW(L"shell32.dll"),
                                         "GetCurrentProcessExplicitAppUserModelID");
  PWSTR id = nullptr;
  if (get_id == nullptr || FAILED(get_id(&id)) || id == nullptr) {
    return std::nullopt;
  }
  auto text = from_wide(id);
  CoTaskMemFree(id);
  return text;
}

std::optional<std::string> known_folder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, &path)) || path == nullptr) {
    CoTaskMemFree(path);
    return std::nullopt;
  }
  auto text = from_wide(path);
  CoTaskMemFree(path);
  return text;
}

bool is_file(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool has_runtime_files(const std::string& folder) {
  return is_file(join_windows_path(folder, kRuntimeExecutable)) &&
         is_file(join_windows_path(folder, kRuntimeLibrary));
}

// The file version of the runtime's executable, as four dotted numbers.
std::optional<std::string> file_version(const std::string& path) {
  const std::wstring file = wide(path);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) {
    return std::nullopt;
  }
  std::vector<BYTE> data(size);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data()) ||
      !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_size) ||
      fixed == nullptr || fixed_size < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  return to_string(
      RuntimeVersion{{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                      HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)}});
}

std::vector<ChannelProbe> probe_channels(std::span<const ReleaseChannel> order) {
  const auto user_root = known_folder(FOLDERID_LocalAppData);
  const auto machine_root = known_folder(FOLDERID_ProgramFilesX86);
  std::vector<ChannelProbe> probes;
  for (const ReleaseChannel channel : order) {
    const std::wstring key = wide(channel_client_key(channel));
    for (const InstallScope scope : {InstallScope::per_user, InstallScope::per_machine}) {
      const bool machine = scope == InstallScope::per_machine;
      const auto& root = machine ? machine_root : user_root;
      if ((machine && !channel_location(channel).per_machine) || !root) {
        continue;
      }
      // The machine's updater is a 32-bit program and keeps its keys in the 32-bit view.
      ChannelProbe probe{channel,
                         scope,
                         read_registry_text(machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, key,
                                            L"pv", machine ? KEY_WOW64_32KEY : 0),
                         {},
                         false};
      if (probe.recorded_version) {
        if (const auto version = parse_runtime_version(*probe.recorded_version)) {
          probe.folder = channel_version_folder(channel, *root, *version);
          probe.files_present = has_runtime_files(probe.folder);
        }
      }
      probes.push_back(std::move(probe));
    }
  }
  return probes;
}

}  // namespace

std::string executable_path() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return from_wide(path).value_or("");
    }
    path.resize(path.size() * 2);
  }
}

LoaderSettings read_loader_settings(std::optional<std::string> app_id,
                                    std::string_view executable) {
  LoaderSettings settings;
  for (const LoaderSetting setting : kLoaderSettings) {
    SettingSources sources;
    if (auto raw = read_environment_wide(wide(loader_setting_variable(setting)))) {
      sources.environment = from_wide(*raw);  // a value that is not Unicode counts as not set
    }
    if (!sources.environment || sources.environment->empty()) {
      const std::wstring key = wide(loader_policy_key(setting));
      for (const std::string& name : loader_policy_value_names(setting, app_id, executable)) {
        sources.machine_policy.push_back(read_registry_text(HKEY_LOCAL_MACHINE, key, wide(name)));
        sources.user_policy.push_back(read_registry_text(HKEY_CURRENT_USER, key, wide(name)));
      }
    }
    set_loader_setting(settings, setting, resolve_loader_setting(sources));
  }
  return settings;
}

LoaderSettings read_loader_settings() {
  return read_loader_settings(app_user_model_id(), executable_path());
}

std::expected<FoundRuntime, Error> find_runtime(const LoaderSettings& settings,
                                                std::string_view executable) {
  if (settings.browser_executable_folder && !settings.browser_executable_folder->empty()) {
    const std::string folder =
        resolve_browser_executable_folder(*settings.browser_executable_folder, executable);
    if (!has_runtime_files(folder)) {
      return std::unexpected(Error{
          ErrorKind::runtime, "no WebView2 runtime in the browser executable folder " + folder});
    }
    const auto version = file_version(join_windows_path(folder, kRuntimeExecutable));
    if (!version) {
      return std::unexpected(
          Error{ErrorKind::runtime, "the WebView2 runtime in " + folder + " has no version"});
    }
    return FoundRuntime{folder, *version, std::nullopt};
  }
  const std::vector<ReleaseChannel> order = channel_search_order(settings);
  const std::vector<ChannelProbe> probes = probe_channels(order);
  if (auto found = pick_installed_runtime(order, probes)) {
    return *found;
  }
  return std::unexpected(Error{ErrorKind::runtime, "no installed WebView2 runtime was found"});
}

std::expected<FoundRuntime, Error> find_runtime(const LoaderSettings& settings) {
  return find_runtime(settings, executable_path());
}

std::expected<std::string, Error> available_browser_version() {
  auto found = find_runtime(read_loader_settings());
  if (!found) {
    return std::unexpected(found.error());
  }
  return found->version;
}

}  // namespace shell::win32
