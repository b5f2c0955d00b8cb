// How an installed WebView2 runtime is found: the loader's own settings (environment variable
// first, then the machine's policy, then the user's), the order of the release channels, where
// each channel is installed and which installation wins. The registry and the file system are
// read by the Windows backend; every decision about what was read is made here. The rules are
// those of the comment on CreateCoreWebView2EnvironmentWithOptions in the WebView2 SDK's IDL;
// the passage each rests on is quoted beside it in runtime_discovery.cpp.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.hpp"

namespace shell {

// The loader's settings, each named by its environment variable and its policy.
enum class LoaderSetting {
  browser_executable_folder,     // WEBVIEW2_BROWSER_EXECUTABLE_FOLDER, BrowserExecutableFolder
  user_data_folder,              // WEBVIEW2_USER_DATA_FOLDER, UserDataFolder
  release_channels,              // WEBVIEW2_RELEASE_CHANNELS, ReleaseChannels
  channel_search_kind,           // WEBVIEW2_CHANNEL_SEARCH_KIND, ChannelSearchKind
  release_channel_preference,    // WEBVIEW2_RELEASE_CHANNEL_PREFERENCE, ReleaseChannelPreference
  additional_browser_arguments,  // WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS,
                                 // AdditionalBrowserArguments
};

inline constexpr std::array<LoaderSetting, 6> kLoaderSettings = {
    LoaderSetting::browser_executable_folder,  LoaderSetting::user_data_folder,
    LoaderSetting::release_channels,           LoaderSetting::channel_search_kind,
    LoaderSetting::release_channel_preference, LoaderSetting::additional_browser_arguments};

std::string_view loader_setting_variable(LoaderSetting setting);
std::string_view loader_setting_policy(LoaderSetting setting);

// The key below HKLM or HKCU that holds the policy's values, one per application.
std::string loader_policy_key(LoaderSetting setting);

// The value names a policy is looked up under, in order: the application user model ID when the
// process has one, then the file name of the executable, then "*" (every WebView2 application),
// which the user data folder policy never uses.
std::vector<std::string> loader_policy_value_names(
    LoaderSetting setting, std::optional<std::string_view> app_user_model_id,
    std::string_view executable_path);

// Where one setting was found: the environment variable, and the policy's values in the
// machine's and the user's hive, one for each of loader_policy_value_names, in that order.
// Empty texts count as not set.
struct SettingSources {
  std::optional<std::string> environment;
  std::vector<std::optional<std::string>> machine_policy;
  std::vector<std::optional<std::string>> user_policy;
};

// The variable; else the machine's policy under the first value name that has a value; else the
// user's the same way.
std::optional<std::string> resolve_loader_setting(const SettingSources& sources);

struct LoaderSettings {
  std::optional<std::string> browser_executable_folder;
  std::optional<std::string> user_data_folder;
  std::optional<std::string> release_channels;
  std::optional<std::string> channel_search_kind;
  std::optional<std::string> release_channel_preference;
  std::optional<std::string> additional_browser_arguments;

  friend bool operator==(const LoaderSettings&, const LoaderSettings&) = default;
};

void set_loader_setting(LoaderSettings& settings, LoaderSetting which,
                        std::optional<std::string> value);

// Release channels, most stable first.
enum class ReleaseChannel { stable, beta, dev, canary };

// The channels to search, in order. Without settings: stable, beta, dev, canary. The release
// channels setting is a comma-separated list of 0 (stable), 1 (beta), 2 (dev), 3 (canary) that
// limits the search; an entry that is not one of these counts as stable. The channel search
// kind 1 reverses the order; only when it is not set does the release channel preference 1 do
// the same.
std::vector<ReleaseChannel> channel_search_order(const LoaderSettings& settings);

// A runtime version: four dotted numbers such as 120.0.2210.91.
struct RuntimeVersion {
  std::array<std::uint32_t, 4> parts{};

  friend auto operator<=>(const RuntimeVersion&, const RuntimeVersion&) = default;
};

std::optional<RuntimeVersion> parse_runtime_version(std::string_view text);
std::string to_string(const RuntimeVersion& version);

enum class InstallScope { per_user, per_machine };

// Where a channel's installer records its version and puts its files.
struct ChannelLocation {
  ReleaseChannel channel;
  std::string_view client_guid;     // below Software\Microsoft\EdgeUpdate\Clients\ (value "pv")
  std::string_view install_folder;  // below Microsoft\ in the scope's program folder
  bool per_machine;                 // whether the channel is ever installed for the machine
};

const ChannelLocation& channel_location(ReleaseChannel channel);

// Registry key (below HKCU, or below HKLM in its 32-bit view) that holds the channel's "pv".
std::string channel_client_key(ReleaseChannel channel);

// The folder that holds the runtime's files, for an installation root (the user's local
// application data folder, or "Program Files (x86)" for the machine) and a version.
std::string channel_version_folder(ReleaseChannel channel, std::string_view root,
                                   const RuntimeVersion& version);

// The files that make a folder a usable runtime, relative to it.
inline constexpr std::string_view kRuntimeExecutable = "msedgewebview2.exe";
inline constexpr std::string_view kRuntimeLibrary = "EBWebView\\x64\\EmbeddedBrowserWebView.dll";

// What the backend found for one channel in one scope.
struct ChannelProbe {
  ReleaseChannel channel;
  InstallScope scope;
  std::optional<std::string> recorded_version;  // the "pv" value, if any
  std::string folder;                           // the version folder it names
  bool files_present = false;                   // both runtime files exist in it
};

struct FoundRuntime {
  std::string folder;
  std::string version;  // as the loader reports it: "120.0.2210.91", "121.0.2277.4 beta"
  std::optional<ReleaseChannel> channel;  // none for a folder given by setting

  friend bool operator==(const FoundRuntime&, const FoundRuntime&) = default;
};

// The first usable installation in channel order, for each channel the machine's before the
// user's. A recorded version that does not parse or is 0.0.0.0 means not installed.
std::optional<FoundRuntime> pick_installed_runtime(std::span<const ReleaseChannel> order,
                                                   std::span<const ChannelProbe> probes);

// Windows paths.
bool is_absolute_windows_path(std::string_view path);
std::string join_windows_path(std::string_view base, std::string_view tail);
// The folder part of a path ("C:\a\b.exe" -> "C:\a") and its last component ("b.exe").
std::string_view windows_path_folder(std::string_view path);
std::string_view windows_path_file_name(std::string_view path);

// The browser executable folder setting may be relative to the executable's folder.
std::string resolve_browser_executable_folder(std::string_view setting,
                                              std::string_view executable_path);

// The user data folder the engine is created with: the setting, where one is given, replaces
// the folder the shell passes.
std::string effective_user_data_folder(const LoaderSettings& settings, std::string_view passed);

}  // namespace shell
