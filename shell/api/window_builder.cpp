#include "shell/window_builder.hpp"

#include "api/running_app.hpp"

namespace shell {

WindowBuilder::WindowBuilder(App& app, std::string label, url::Url external_url)
    : app_(&app), spec_{std::move(label), std::move(external_url), {}, default_inner_size, {}} {}

WindowBuilder& WindowBuilder::title(std::string title) {
  spec_.title = std::move(title);
  return *this;
}

WindowBuilder& WindowBuilder::inner_size(double width, double height) {
  spec_.inner_size = {width, height};
  return *this;
}

WindowBuilder& WindowBuilder::min_inner_size(double width, double height) {
  spec_.min_inner_size = LogicalSize{width, height};
  return *this;
}

std::expected<Window, Error> WindowBuilder::build() && {
  if (auto opened = app_->running().open_window(spec_); !opened)
    return std::unexpected(opened.error());
  return Window(spec_.label);
}

}  // namespace shell
