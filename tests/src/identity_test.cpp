// The client's identity, configuration and application context as the shell receives them.
#include <gtest/gtest.h>

#include "configuration.hpp"
#include "context_assembly.hpp"
#include "identity.hpp"
#include "startup_constants.hpp"

namespace qiro {
namespace {

TEST(Identity, PackageInformationInTheContext) {
  auto context = assemble_app_context();
  ASSERT_TRUE(context) << context.error();
  const shell::PackageInfo& info = context->package_info;
  EXPECT_EQ(info.name, "QIRO ops");
  EXPECT_EQ(info.version, (shell::SemVer{0, 1, 0, {}, {}}));
  EXPECT_EQ(info.authors, "QIRO ops");
  EXPECT_EQ(info.description, "QIRO ops desktop client");
  EXPECT_EQ(info.package_name, "qiro-ops-desktop");
  EXPECT_EQ(identity::identifier, "de.qiro.ops");
}

TEST(Identity, ConfigurationRecord) {
  const shell::Config config = make_configuration();
  EXPECT_EQ(config.product_name, "QIRO ops");
  EXPECT_EQ(config.version, "0.1.0");
  EXPECT_EQ(config.identifier, "de.qiro.ops");
  EXPECT_EQ(config.schema, std::nullopt);
  EXPECT_EQ(config.main_executable_name, std::nullopt);

  EXPECT_TRUE(config.app.windows.empty());
  const shell::SecuritySettings& security = config.app.security;
  EXPECT_EQ(security.content_security_policy, std::nullopt);
  EXPECT_EQ(security.development_content_security_policy, std::nullopt);
  EXPECT_FALSE(security.freeze_object_prototype);
  EXPECT_FALSE(security.disable_own_page_policy_rewriting);
  EXPECT_FALSE(security.local_file_protocol.enabled);
  EXPECT_TRUE(security.local_file_protocol.allowed_paths.empty());
  EXPECT_EQ(security.page_host_mode, shell::PageHostMode::direct);
  EXPECT_TRUE(security.permission_sets.empty());
  EXPECT_TRUE(security.extra_response_headers.empty());
  EXPECT_FALSE(config.app.inject_global_api);
  EXPECT_FALSE(config.app.tray_icon.has_value());
  EXPECT_FALSE(config.app.macos_private_window_api);
  EXPECT_FALSE(config.app.gtk_application_id);

  EXPECT_EQ(config.build.local_content_dir, "../desktop-ui");
  EXPECT_EQ(config.build.development_server_url, std::nullopt);

  EXPECT_EQ(
      config.packaging.icon_files,
      (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                "icons/icon.icns", "icons/icon.ico"}));
  EXPECT_EQ(config.packaging.installer_formats, shell::InstallerFormats::all);
  EXPECT_EQ(config.packaging.engine_runtime_install,
            shell::EngineRuntimeInstall::download_bootstrapper);
  EXPECT_TRUE(config.packaging.engine_runtime_install_silent);
  EXPECT_TRUE(config.addons.empty());
}

TEST(Identity, StartupConstants) {
  EXPECT_EQ(startup::address_variable, "QIRO_OPS_APP_URL");
  EXPECT_EQ(startup::default_address.size(), 28u);
  EXPECT_EQ(startup::default_address.substr(0, 8), "https://");
  EXPECT_EQ(startup::window_label, "main");
  EXPECT_EQ(startup::window_title, "QIRO ops");
  EXPECT_EQ(startup::context_stack_bytes, 8388608u);
  EXPECT_LE(startup::context_thread_name.size(), 15u) << "Linux would cut the name";
}

TEST(ContextWorker, BuildsTheContextOnItsOwnThread) {
  auto context = assemble_app_context_on_worker();
  ASSERT_TRUE(context) << context.error();
  EXPECT_EQ(context->config.identifier, "de.qiro.ops");
  EXPECT_EQ(context->package_info.version.minor, 1u);
}

TEST(ContextWorker, BadVersionFailsWithTheWorkersTextAndTheContextLine) {
  for (std::string_view version : {"0.1", "0.1.0-", "v0.1.0", ""}) {
    auto context = assemble_app_context_on_worker(version);
    ASSERT_FALSE(context) << version;
    const std::string expected_start =
        "invalid package version: \"" + std::string(version) + "\" is not a semantic version: ";
    EXPECT_EQ(context.error().rfind(expected_start, 0), 0u) << context.error();
    const std::string last_line = "\ncreating the generated application context failed";
    ASSERT_GE(context.error().size(), last_line.size());
    EXPECT_EQ(context.error().substr(context.error().size() - last_line.size()), last_line);
  }
}

}  // namespace
}  // namespace qiro
