#include "core/engine/runtime_discovery.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using enum ReleaseChannel;

TEST(LoaderSettingNames, EnvironmentVariablesPoliciesAndKeys) {
  struct Case {
    LoaderSetting setting;
    const char* variable;
    const char* key;
  };
  const Case cases[] = {
      {LoaderSetting::browser_executable_folder, "WEBVIEW2_BROWSER_EXECUTABLE_FOLDER",
       "Software\\Policies\\Microsoft\\Edge\\WebView2\\BrowserExecutableFolder"},
      {LoaderSetting::user_data_folder, "WEBVIEW2_USER_DATA_FOLDER",
       "Software\\Policies\\Microsoft\\Edge\\WebView2\\UserDataFolder"},
      {LoaderSetting::release_channels, "WEBVIEW2_RELEASE_CHANNELS",
       "Software\\Policies\\Microsoft\\Edge\\WebView2\\ReleaseChannels"},
      {LoaderSetting::channel_search_kind, "WEBVIEW2_CHANNEL_SEARCH_KIND",
       "Software\\Policies\\Microsoft\\Edge\\WebView2\\ChannelSearchKind"},
      {LoaderSetting::release_channel_preference, "WEBVIEW2_RELEASE_CHANNEL_PREFERENCE",
       "Software\\Policies\\Microsoft\\Edge\\WebView2\\ReleaseChannelPreference"},
      {LoaderSetting::additional_browser_arguments, "WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS",
       "Software\\Policies\\Microsoft\\Edge\\WebView2\\AdditionalBrowserArguments"},
  };
  ASSERT_EQ(std::size(cases), kLoaderSettings.size());
  for (std::size_t i = 0; i < kLoaderSettings.size(); ++i) {
    EXPECT_EQ(kLoaderSettings[i], cases[i].setting);
    EXPECT_EQ(loader_setting_variable(cases[i].setting), cases[i].variable);
    EXPECT_EQ(loader_policy_key(cases[i].setting), cases[i].key);
  }
}

TEST(LoaderPolicyValueNames, ApplicationModelIdThenExecutableThenEveryApplication) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* name;
    LoaderSetting setting;
    std::optional<std::string_view> app_id;
    const char* executable;
    Names expected;
  };
  const Case cases[] = {
      {"no model ID", LoaderSetting::release_channels, std::nullopt,
       "C:\\Apps\\qiro-ops-desktop.exe", Names{"qiro-ops-desktop.exe", "*"}},
      {"an empty model ID counts as none", LoaderSetting::browser_executable_folder, "",
       "C:\\Apps\\qiro-ops-desktop.exe", Names{"qiro-ops-desktop.exe", "*"}},
      {"the model ID first", LoaderSetting::additional_browser_arguments, "De.Qiro.Ops",
       "C:\\Apps\\qiro-ops-desktop.exe", Names{"De.Qiro.Ops", "qiro-ops-desktop.exe", "*"}},
      {"forward slashes", LoaderSetting::channel_search_kind, std::nullopt, "C:/x/y/app.exe",
       Names{"app.exe", "*"}},
      {"a bare file name", LoaderSetting::release_channel_preference, std::nullopt, "app.exe",
       Names{"app.exe", "*"}},
      {"no executable path", LoaderSetting::release_channels, std::nullopt, "", Names{"*"}},
      {"no * for the user data folder", LoaderSetting::user_data_folder, "De.Qiro.Ops",
       "C:\\Apps\\qiro-ops-desktop.exe", Names{"De.Qiro.Ops", "qiro-ops-desktop.exe"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loader_policy_value_names(c.setting, c.app_id, c.executable), c.expected) << c.name;
  }
}

TEST(ResolveLoaderSetting, EnvironmentThenMachineThenUserEachByValueName) {
  using Values = std::vector<std::optional<std::string>>;
  struct Case {
    const char* name;
    SettingSources sources;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"nothing set", {}, std::nullopt},
      {"environment wins over both policies", {"env", {"machine"}, {"user"}}, "env"},
      {"machine policy before the user's", {std::nullopt, {"machine"}, {"user"}}, "machine"},
      {"user policy last", {std::nullopt, {}, {"user"}}, "user"},
      {"an empty variable counts as not set", {"", {"machine"}, {"user"}}, "machine"},
      {"an empty machine value counts as not set", {std::nullopt, {""}, {"user"}}, "user"},
      {"all empty", {"", {""}, {""}}, std::nullopt},
      {"the first value name with a value",
       {std::nullopt, Values{std::nullopt, "exe", "any"}, {}},
       "exe"},
      {"the model ID's value before the executable's",
       {std::nullopt, Values{"model", "exe", "any"}, {}},
       "model"},
      {"the machine's * before the user's own value",
       {std::nullopt, Values{std::nullopt, std::nullopt, "any"}, Values{"model", "exe", "*"}},
       "any"},
      {"the user's * when the machine has nothing",
       {std::nullopt, Values{std::nullopt, std::nullopt, std::nullopt},
        Values{std::nullopt, "", "any"}},
       "any"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve_loader_setting(c.sources), c.expected) << c.name;
  }
}

TEST(ChannelSearchOrder, DefaultsLimitsAndReversal) {
  struct Case {
    const char* name;
    std::optional<std::string> channels, search_kind, preference;
    std::vector<ReleaseChannel> order;
  };
  const Case cases[] = {
      {"default: most stable first", {}, {}, {}, {stable, beta, dev, canary}},
      {"search kind 1: least stable first", {}, "1", {}, {canary, dev, beta, stable}},
      {"search kind 0: default", {}, "0", {}, {stable, beta, dev, canary}},
      {"other search kinds keep the default", {}, "2", {}, {stable, beta, dev, canary}},
      {"preference 1 reverses when no search kind is set",
       {},
       {},
       "1",
       {canary, dev, beta, stable}},
      {"preference is not read once a search kind is set",
       {},
       "0",
       "1",
       {stable, beta, dev, canary}},
      {"an empty search kind counts as unset", {}, "", "1", {canary, dev, beta, stable}},
      {"channels limit the search; their order does not matter", "2,0", {}, {}, {stable, dev}},
      {"limited and reversed", "0,2", "1", {}, {dev, stable}},
      {"one channel", "3", {}, {}, {canary}},
      {"spaces around entries", " 1 , 3 ", {}, {}, {beta, canary}},
      {"an entry that is no channel counts as stable", "x,2", {}, {}, {stable, dev}},
      {"out of range counts as stable", "7", {}, {}, {stable}},
      {"repeated entries", "1,1,1", {}, {}, {beta}},
      {"an empty setting does not limit", "", {}, {}, {stable, beta, dev, canary}},
  };
  for (const Case& c : cases) {
    LoaderSettings settings;
    settings.release_channels = c.channels;
    settings.channel_search_kind = c.search_kind;
    settings.release_channel_preference = c.preference;
    EXPECT_EQ(channel_search_order(settings), c.order) << c.name;
  }
}

TEST(RuntimeVersion, ParsesFourNumbersAndComparesNumerically) {
  const auto v = parse_runtime_version("120.0.2210.91");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->parts, (std::array<std::uint32_t, 4>{120, 0, 2210, 91}));
  EXPECT_EQ(to_string(*v), "120.0.2210.91");
  // Numeric, not textual: 9 < 10 and 2210 < 10000.
  EXPECT_LT(*parse_runtime_version("9.0.0.0"), *parse_runtime_version("10.0.0.0"));
  EXPECT_LT(*parse_runtime_version("120.0.2210.91"), *parse_runtime_version("120.0.10000.1"));
  EXPECT_EQ(*parse_runtime_version("1.2.3.4"), *parse_runtime_version("1.2.3.4"));
  for (const char* bad :
       {"", "120", "120.0.2210", "120.0.2210.91.1", "120.0..91", "a.b.c.d", "120.0.2210.91 ",
        "-1.0.0.0", "1.0.0.4294967296", "+1.0.0.0", "1.0.0.0x"}) {
    EXPECT_FALSE(parse_runtime_version(bad).has_value()) << bad;
  }
}

TEST(ChannelLocations, RegistryKeysAndFolders) {
  EXPECT_EQ(channel_client_key(stable),
            "Software\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}");
  EXPECT_EQ(channel_client_key(beta),
            "Software\\Microsoft\\EdgeUpdate\\Clients\\{2CD8A007-E189-409D-A2C8-9AF4EF3C72AA}");
  EXPECT_EQ(channel_client_key(dev),
            "Software\\Microsoft\\EdgeUpdate\\Clients\\{0D50BFEC-CD6A-4F9A-964C-C7416E3ACB10}");
  EXPECT_EQ(channel_client_key(canary),
            "Software\\Microsoft\\EdgeUpdate\\Clients\\{65C35B14-6C1D-4122-AC46-7148CC9D6497}");
  const RuntimeVersion v{{120, 0, 2210, 91}};
  EXPECT_EQ(channel_version_folder(stable, "C:\\Program Files (x86)", v),
            "C:\\Program Files (x86)\\Microsoft\\EdgeWebView\\Application\\120.0.2210.91");
  EXPECT_EQ(channel_version_folder(canary, "C:\\Users\\u\\AppData\\Local\\", v),
            "C:\\Users\\u\\AppData\\Local\\Microsoft\\Edge SxS\\Application\\120.0.2210.91");
  EXPECT_TRUE(channel_location(dev).per_machine);
  EXPECT_FALSE(channel_location(canary).per_machine);
}

ChannelProbe probe(ReleaseChannel channel, InstallScope scope, std::optional<std::string> pv,
                   bool files = true) {
  return {channel, scope, pv,
          "folder-" + std::to_string(static_cast<int>(channel)) +
              (scope == InstallScope::per_user ? "-user" : "-machine"),
          files};
}

TEST(PickInstalledRuntime, FirstUsableInstallationInChannelOrder) {
  using enum InstallScope;
  const std::vector<ReleaseChannel> all = {stable, beta, dev, canary};
  const std::vector<ReleaseChannel> reversed = {canary, dev, beta, stable};
  struct Case {
    const char* name;
    std::vector<ReleaseChannel> order;
    std::vector<ChannelProbe> probes;
    std::optional<FoundRuntime> expected;
  };
  const Case cases[] = {
      {"nothing installed", all, {}, std::nullopt},
      {"the stable runtime for the machine",
       all,
       {probe(stable, per_machine, "120.0.2210.91")},
       FoundRuntime{"folder-0-machine", "120.0.2210.91", stable}},
      {"the machine's installation before the user's",
       all,
       {probe(stable, per_user, "119.0.1.2"), probe(stable, per_machine, "120.0.2210.91")},
       FoundRuntime{"folder-0-machine", "120.0.2210.91", stable}},
      {"the user's installation when the machine's files are missing",
       all,
       {probe(stable, per_machine, "120.0.2210.91", false), probe(stable, per_user, "119.0.1.2")},
       FoundRuntime{"folder-0-user", "119.0.1.2", stable}},
      {"a more stable channel wins over a newer one",
       all,
       {probe(dev, per_user, "125.0.0.1"), probe(beta, per_machine, "121.0.2277.4")},
       FoundRuntime{"folder-1-machine", "121.0.2277.4 beta", beta}},
      {"reversed order picks the least stable",
       reversed,
       {probe(stable, per_machine, "120.0.2210.91"), probe(canary, per_user, "126.0.1.0")},
       FoundRuntime{"folder-3-user", "126.0.1.0 canary", canary}},
      {"a channel left out of the order is never picked",
       {stable},
       {probe(dev, per_user, "125.0.0.1")},
       std::nullopt},
      {"version 0.0.0.0 means not installed",
       all,
       {probe(stable, per_user, "0.0.0.0"), probe(dev, per_machine, "125.0.0.1")},
       FoundRuntime{"folder-2-machine", "125.0.0.1 dev", dev}},
      {"a version that does not parse means not installed",
       all,
       {probe(stable, per_user, "latest"), probe(stable, per_machine, "")},
       std::nullopt},
      {"no recorded version", all, {probe(stable, per_user, std::nullopt)}, std::nullopt},
      {"recorded but its files are missing",
       all,
       {probe(stable, per_machine, "120.0.2210.91", false), probe(beta, per_user, "121.0.0.1")},
       FoundRuntime{"folder-1-user", "121.0.0.1 beta", beta}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pick_installed_runtime(c.order, c.probes), c.expected) << c.name;
  }
}

TEST(WindowsPaths, JoinSplitAndRelativeFolders) {
  EXPECT_EQ(join_windows_path("C:\\a", "b"), "C:\\a\\b");
  EXPECT_EQ(join_windows_path("C:\\a\\", "\\b"), "C:\\a\\b");
  EXPECT_EQ(join_windows_path("", "b"), "b");
  EXPECT_EQ(windows_path_folder("C:\\a\\b.exe"), "C:\\a");
  EXPECT_EQ(windows_path_file_name("C:\\a\\b.exe"), "b.exe");
  EXPECT_EQ(windows_path_folder("b.exe"), "");
  struct Case {
    const char* path;
    bool absolute;
  };
  for (const Case c : {Case{"C:\\x", true}, Case{"c:/x", true}, Case{"\\\\server\\share", true},
                       Case{"C:x", false}, Case{"runtime", false}, Case{"..\\runtime", false},
                       Case{"\\rooted", false}, Case{"", false}}) {
    EXPECT_EQ(is_absolute_windows_path(c.path), c.absolute) << c.path;
  }
  EXPECT_EQ(resolve_browser_executable_folder("D:\\fixed", "C:\\app\\client.exe"), "D:\\fixed");
  EXPECT_EQ(resolve_browser_executable_folder("fixed\\x64", "C:\\app\\client.exe"),
            "C:\\app\\fixed\\x64");
}

TEST(EffectiveUserDataFolder, TheSettingReplacesThePassedFolder) {
  LoaderSettings settings;
  EXPECT_EQ(effective_user_data_folder(settings, "C:\\data\\de.qiro.ops"), "C:\\data\\de.qiro.ops");
  settings.user_data_folder = "D:\\elsewhere";
  EXPECT_EQ(effective_user_data_folder(settings, "C:\\data\\de.qiro.ops"), "D:\\elsewhere");
  settings.user_data_folder = "";
  EXPECT_EQ(effective_user_data_folder(settings, "C:\\data\\de.qiro.ops"), "C:\\data\\de.qiro.ops");
}

}  // namespace
}  // namespace shell
