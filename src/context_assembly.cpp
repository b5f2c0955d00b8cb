#include "context_assembly.hpp"

#include <optional>

#include "configuration.hpp"
#include "desktop_ui_content.hpp"
#include "permissions.hpp"
#include "shell/shell.hpp"
#include "startup_constants.hpp"

namespace qiro {

std::expected<shell::AppContext, std::string> assemble_app_context(std::string_view version_text) {
  shell::Config config = make_configuration();
  // Not fatal: without it the window opens without an icon of its own.
  std::optional<shell::IconImage> icon = shell::load_default_window_icon();
  auto package_info =
      shell::make_package_info(identity::product_name, version_text, identity::authors,
                               identity::description, identity::package_name);
  if (!package_info) {
    return std::unexpected("invalid package version: " + package_info.error().description);
  }
  return shell::AppContext{std::move(config), std::move(*package_info), qiro::desktop_ui_content(),
                           permission_data(), std::move(icon)};
}

std::expected<shell::AppContext, std::string> assemble_app_context_on_worker(
    std::string_view version_text) {
  std::optional<std::expected<shell::AppContext, std::string>> result;
  auto ran = shell::run_on_new_thread(
      {std::string(startup::context_thread_name), startup::context_stack_bytes},
      [&result, version_text] { result = assemble_app_context(version_text); });
  if (!ran) {
    return std::unexpected(
        shell::thread_failure_text(startup::context_stack_bytes, ran.error().description));
  }
  if (!*result)
    return std::unexpected(shell::context_failure_text(result->error()));
  return std::move(**result);
}

}  // namespace qiro
