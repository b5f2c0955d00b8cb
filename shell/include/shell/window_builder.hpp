// Building a window whose whole client area is a web view on an external address.
#pragma once

#include <expected>
#include <string>

#include "core/error.hpp"
#include "core/window/window_spec.hpp"
#include "shell/app.hpp"
#include "url/url.hpp"

namespace shell {

// A handle of a built window. The shell owns the window: dropping the handle leaves it open.
class Window {
 public:
  explicit Window(std::string label) : label_(std::move(label)) {}
  const std::string& label() const { return label_; }

 private:
  std::string label_;
};

class WindowBuilder {
 public:
  // A window labelled `label` whose web view loads `external_url` directly. Untouched settings
  // keep the shell's defaults: shown and focused at once, resizable, decorated, at the
  // system's default position, inner size 800 x 600, no size limits.
  WindowBuilder(App& app, std::string label, url::Url external_url);

  WindowBuilder& title(std::string title);
  // Sizes are logical pixels.
  WindowBuilder& inner_size(double width, double height);
  WindowBuilder& min_inner_size(double width, double height);

  // Creates the window and its web view before it returns.
  std::expected<Window, Error> build() &&;

  const WindowSpec& spec() const { return spec_; }

 private:
  App* app_;
  WindowSpec spec_;
};

}  // namespace shell
