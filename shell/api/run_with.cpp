#include "api/run_with.hpp"

#include "core/startup/startup_failure.hpp"
#include "shell/window_builder.hpp"

namespace shell {

std::expected<Ending, Error> run_with(Builder builder, AppContext context,
                                      const PlatformFactory& make_platform) {
  auto platform = make_platform(context);
  if (!platform)
    return std::unexpected(platform.error());

  SetupStep step = std::move(builder).take_setup_step();
  App app(**platform, context);
  Ending ending = (*platform)->run_loop([&]() -> std::optional<Fatal> {
    // The windows the configuration lists come first, so the step finds them open.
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
  });
  // The platform goes before the context it refers to.
  platform->reset();
  return ending;
}

}  // namespace shell
