#include "api/run_with.hpp"

#include "api/running_app.hpp"
#include "core/startup/startup_failure.hpp"
#include "shell/window_builder.hpp"

namespace shell {

std::expected<Ending, Error> run_with(Builder builder, AppContext context,
                                      const PlatformFactory& make_platform) {
  auto platform = make_platform(context);
  if (!platform)
    return std::unexpected(platform.error());

  SetupStep step = std::move(builder).take_setup_step();
  RunningApp running(**platform, context);
  App app(running);
  // The start-up: the windows the configuration lists come first, so the step finds them open.
  auto start = [&]() -> std::optional<Fatal> {
    for (const WindowSpec& spec : context.config.app.windows) {
      WindowBuilder window(app, spec.label, spec.external_url);
      window.title(spec.title).inner_size(spec.inner_size.width, spec.inner_size.height);
      if (spec.min_inner_size) {
        window.min_inner_size(spec.min_inner_size->width, spec.min_inner_size->height);
      }
      if (auto built = std::move(window).build(); !built) {
        return Fatal{configured_window_failure_text(built.error())};
      }
    }
    if (step) {
      if (auto done = step(app); !done)
        return Fatal{setup_failure_text(done.error())};
    }
    return std::nullopt;
  };
  (*platform)->run_loop(
      backend::LoopEvents{[&] {
                            if (std::optional<Fatal> fatal = start())
                              running.end(std::move(*fatal));
                          },
                          [&running](std::string_view label) { running.window_destroyed(label); }});
  const Ending ending = running.ending();
  // The platform goes before the context it refers to.
  platform->reset();
  return ending;
}

}  // namespace shell
