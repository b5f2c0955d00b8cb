// The configuration record that a program hands to the shell in its application context. It
// is fixed when the program is built; only the shell reads it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/window/window_spec.hpp"

namespace shell {

// How pages reach the host: directly, or through an isolating page in between.
enum class PageHostMode { direct, isolated };

struct LocalFileProtocol {
  bool enabled = false;
  std::vector<std::string> allowed_paths;
};

struct SecuritySettings {
  std::optional<std::string> content_security_policy;              // for the program's own pages
  std::optional<std::string> development_content_security_policy;  // same, development builds
  bool freeze_object_prototype = false;
  // Off means the shell may add its hashes and nonces to the own pages' policy.
  bool disable_own_page_policy_rewriting = false;
  LocalFileProtocol local_file_protocol;
  PageHostMode page_host_mode = PageHostMode::direct;
  std::vector<std::string> permission_sets;  // names of permission sets granted in the record
  std::vector<std::pair<std::string, std::string>> extra_response_headers;
};

struct TrayIconSettings {
  std::string icon_path;
};

struct AppSection {
  std::vector<WindowSpec> windows;  // opened by the shell itself when its event loop starts
  SecuritySettings security;
  bool inject_global_api = false;  // a global script object with the shell's API in every page
  std::optional<TrayIconSettings> tray_icon;
  bool macos_private_window_api = false;
  bool gtk_application_id = false;
};

struct BuildSection {
  // The folder whose files are embedded and served from the local origin, relative to the
  // folder of the build configuration.
  std::string local_content_dir;
  std::optional<std::string> development_server_url;
};

enum class InstallerFormats { all };

// What an installer does when the Windows web engine runtime is missing.
enum class EngineRuntimeInstall { download_bootstrapper, embed_bootstrapper, skip };

struct PackagingSection {
  std::vector<std::string> icon_files;  // relative to the folder of the build configuration
  InstallerFormats installer_formats = InstallerFormats::all;
  EngineRuntimeInstall engine_runtime_install = EngineRuntimeInstall::download_bootstrapper;
  bool engine_runtime_install_silent = true;
};

struct Config {
  std::optional<std::string> schema;
  std::optional<std::string> product_name;
  std::optional<std::string> version;
  std::string identifier;
  std::optional<std::string> main_executable_name;
  AppSection app;
  BuildSection build;
  PackagingSection packaging;
  std::map<std::string, std::string> addons;  // add-on name to its settings text
};

}  // namespace shell
