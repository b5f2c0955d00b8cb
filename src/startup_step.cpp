#include "startup_step.hpp"

#include "shell/shell.hpp"
#include "startup_constants.hpp"

namespace qiro {

std::expected<url::Url, shell::Error> resolve_address(const shell::EnvReading& reading) {
  const std::string text = shell::choose_value(reading, startup::default_address);
  auto parsed = url::parse(text);
  if (!parsed) {
    return std::unexpected(
        shell::Error{shell::ErrorKind::invalid_input, std::string(url::describe(parsed.error()))});
  }
  return std::move(*parsed);
}

std::expected<void, shell::Error> open_main_window(shell::App& app) {
  auto address = resolve_address(shell::read_env_var(std::string(startup::address_variable)));
  if (!address)
    return std::unexpected(address.error());

  shell::WindowBuilder window(app, std::string(startup::window_label), std::move(*address));
  window.title(std::string(startup::window_title))
      .inner_size(startup::inner_width, startup::inner_height)
      .min_inner_size(startup::min_inner_width, startup::min_inner_height);
  auto built = std::move(window).build();
  if (!built)
    return std::unexpected(built.error());
  // The handle is not kept: the shell owns the window.
  return {};
}

}  // namespace qiro
