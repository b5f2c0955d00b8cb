#include "core/engine/runtime_discovery.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace shell {
namespace {

constexpr std::array<ChannelLocation, 4> kChannels = {{
    {ReleaseChannel::stable, "{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}", "EdgeWebView", true},
    {ReleaseChannel::beta, "{2CD8A007-E189-409D-A2C8-9AF4EF3C72AA}", "Edge Beta", true},
    {ReleaseChannel::dev, "{0D50BFEC-CD6A-4F9A-964C-C7416E3ACB10}", "Edge Dev", true},
    {ReleaseChannel::canary, "{65C35B14-6C1D-4122-AC46-7148CC9D6497}", "Edge SxS", false},
}};

constexpr std::array<ReleaseChannel, 4> kMostStableFirst = {
    ReleaseChannel::stable, ReleaseChannel::beta, ReleaseChannel::dev, ReleaseChannel::canary};

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<std::uint32_t> parse_number(std::string_view text) {
  if (text.empty() || text.size() > 10) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

bool is_set(const std::optional<std::string>& value) {
  return value && !value->empty();
}

// "1" reverses the search; any other value keeps the default order.
bool means_reverse(const std::optional<std::string>& value) {
  return value && parse_number(trim(*value)) == 1u;
}

bool is_separator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

std::string_view loader_setting_variable(LoaderSetting setting) {
  switch (setting) {
    case LoaderSetting::browser_executable_folder:
      return "WEBVIEW2_BROWSER_EXECUTABLE_FOLDER";
    case LoaderSetting::user_data_folder:
      return "WEBVIEW2_USER_DATA_FOLDER";
    case LoaderSetting::release_channels:
      return "WEBVIEW2_RELEASE_CHANNELS";
    case LoaderSetting::channel_search_kind:
      return "WEBVIEW2_CHANNEL_SEARCH_KIND";
    case LoaderSetting::release_channel_preference:
      return "WEBVIEW2_RELEASE_CHANNEL_PREFERENCE";
    case LoaderSetting::additional_browser_arguments:
      return "WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS";
  }
  return {};
}

std::string_view loader_setting_policy(LoaderSetting setting) {
  switch (setting) {
    case LoaderSetting::browser_executable_folder:
      return "BrowserExecutableFolder";
    case LoaderSetting::user_data_folder:
      return "UserDataFolder";
    case LoaderSetting::release_channels:
      return "ReleaseChannels";
    case LoaderSetting::channel_search_kind:
      return "ChannelSearchKind";
    case LoaderSetting::release_channel_preference:
      return "ReleaseChannelPreference";
    case LoaderSetting::additional_browser_arguments:
      return "AdditionalBrowserArguments";
  }
  return {};
}

std::string loader_policy_key(LoaderSetting setting) {
  return "Software\\Policies\\Microsoft\\Edge\\WebView2\\" +
         std::string(loader_setting_policy(setting));
}

// The SDK's IDL, CreateCoreWebView2EnvironmentWithOptions: "`AppId` is first set to the
// Application User Model ID of the process, then if no corresponding registry key, the `AppId`
// is set to the compiled code name of the process, or if that is not a registry key then `*`. A
// registry setting with `*` as the value name will apply to all WebView2 apps, and cannot be used
// for the `userDataFolder` option."
std::vector<std::string> loader_policy_value_names(
    LoaderSetting setting, std::optional<std::string_view> app_user_model_id,
    std::string_view executable_path) {
  std::vector<std::string> names;
  if (app_user_model_id && !app_user_model_id->empty()) {
    names.emplace_back(*app_user_model_id);
  }
  const std::string_view file_name = windows_path_file_name(executable_path);
  if (!file_name.empty()) {
    names.emplace_back(file_name);
  }
  if (setting != LoaderSetting::user_data_folder) {
    names.emplace_back("*");
  }
  return names;
}

// The same comment: "If none of those environment variables exist, then the registry is examined
// next." and "First verify with Root as `HKLM` and then `HKCU`." Within a hive the value names
// are tried in their order.
std::optional<std::string> resolve_loader_setting(const SettingSources& sources) {
  if (is_set(sources.environment)) {
    return sources.environment;
  }
  for (const auto* hive : {&sources.machine_policy, &sources.user_policy}) {
    for (const std::optional<std::string>& value : *hive) {
      if (is_set(value)) {
        return value;
      }
    }
  }
  return std::nullopt;
}

void set_loader_setting(LoaderSettings& settings, LoaderSetting which,
                        std::optional<std::string> value) {
  switch (which) {
    case LoaderSetting::browser_executable_folder:
      settings.browser_executable_folder = std::move(value);
      break;
    case LoaderSetting::user_data_folder:
      settings.user_data_folder = std::move(value);
      break;
    case LoaderSetting::release_channels:
      settings.release_channels = std::move(value);
      break;
    case LoaderSetting::channel_search_kind:
      settings.channel_search_kind = std::move(value);
      break;
    case LoaderSetting::release_channel_preference:
      settings.release_channel_preference = std::move(value);
      break;
    case LoaderSetting::additional_browser_arguments:
      settings.additional_browser_arguments = std::move(value);
      break;
  }
}

std::vector<ReleaseChannel> channel_search_order(const LoaderSettings& settings) {
  std::array<bool, 4> allowed{true, true, true, true};
  if (is_set(settings.release_channels)) {
    allowed = {false, false, false, false};
    std::string_view rest = *settings.release_channels;
    while (true) {
      const auto comma = rest.find(',');
      const auto entry = parse_number(trim(rest.substr(0, comma)));
      allowed[entry && *entry <= 3 ? *entry : 0] = true;
      if (comma == std::string_view::npos) {
        break;
      }
      rest.remove_prefix(comma + 1);
    }
  }
  const bool reverse = is_set(settings.channel_search_kind)
                           ? means_reverse(settings.channel_search_kind)
                           : means_reverse(settings.release_channel_preference);
  std::vector<ReleaseChannel> order;
  for (const ReleaseChannel channel : kMostStableFirst) {
    if (allowed[static_cast<std::size_t>(channel)]) {
      order.push_back(channel);
    }
  }
  if (reverse) {
    std::reverse(order.begin(), order.end());
  }
  return order;
}

std::optional<RuntimeVersion> parse_runtime_version(std::string_view text) {
  RuntimeVersion version;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto dot = text.find('.');
    if ((dot == std::string_view::npos) != (i == 3)) {
      return std::nullopt;
    }
    const auto part = parse_number(text.substr(0, dot));
    if (!part) {
      return std::nullopt;
    }
    version.parts[i] = *part;
    text.remove_prefix(dot == std::string_view::npos ? text.size() : dot + 1);
  }
  return version;
}

std::string to_string(const RuntimeVersion& version) {
  std::string text;
  for (std::size_t i = 0; i < 4; ++i) {
    if (i > 0) {
      text += '.';
    }
    text += std::to_string(version.parts[i]);
  }
  return text;
}

const ChannelLocation& channel_location(ReleaseChannel channel) {
  return kChannels[static_cast<std::size_t>(channel)];
}

std::string channel_client_key(ReleaseChannel channel) {
  return "Software\\Microsoft\\EdgeUpdate\\Clients\\" +
         std::string(channel_location(channel).client_guid);
}

std::string channel_version_folder(ReleaseChannel channel, std::string_view root,
                                   const RuntimeVersion& version) {
  std::string folder = join_windows_path(root, "Microsoft");
  folder = join_windows_path(folder, channel_location(channel).install_folder);
  folder = join_windows_path(folder, "Application");
  return join_windows_path(folder, to_string(version));
}

// The same comment: with no browser executable folder "the API tries to find a compatible version
// of the WebView2 Runtime that is installed on the user machine (first at the machine level, and
// then per user) using the selected channel preference."
std::optional<FoundRuntime> pick_installed_runtime(std::span<const ReleaseChannel> order,
                                                   std::span<const ChannelProbe> probes) {
  static constexpr std::array<std::string_view, 4> kSuffix = {"", " beta", " dev", " canary"};
  for (const ReleaseChannel channel : order) {
    for (const InstallScope scope : {InstallScope::per_machine, InstallScope::per_user}) {
      for (const ChannelProbe& probe : probes) {
        if (probe.channel != channel || probe.scope != scope || !probe.files_present ||
            !probe.recorded_version) {
          continue;
        }
        const auto version = parse_runtime_version(*probe.recorded_version);
        if (!version || *version == RuntimeVersion{}) {
          continue;
        }
        return FoundRuntime{
            probe.folder,
            to_string(*version) + std::string(kSuffix[static_cast<std::size_t>(channel)]), channel};
      }
    }
  }
  return std::nullopt;
}

bool is_absolute_windows_path(std::string_view path) {
  if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
    return true;  // UNC or device path
  }
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         is_separator(path[2]);
}

std::string join_windows_path(std::string_view base, std::string_view tail) {
  std::string joined(base);
  if (!joined.empty() && !is_separator(joined.back())) {
    joined += '\\';
  }
  while (!tail.empty() && is_separator(tail.front())) {
    tail.remove_prefix(1);
  }
  joined += tail;
  return joined;
}

std::string_view windows_path_folder(std::string_view path) {
  const auto last = path.find_last_of("\\/");
  return last == std::string_view::npos ? std::string_view{} : path.substr(0, last);
}

std::string_view windows_path_file_name(std::string_view path) {
  const auto last = path.find_last_of("\\/");
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

std::string resolve_browser_executable_folder(std::string_view setting,
                                              std::string_view executable_path) {
  if (is_absolute_windows_path(setting)) {
    return std::string(setting);
  }
  return join_windows_path(windows_path_folder(executable_path), setting);
}

std::string effective_user_data_folder(const LoaderSettings& settings, std::string_view passed) {
  return is_set(settings.user_data_folder) ? *settings.user_data_folder : std::string(passed);
}

}  // namespace shell
