#include "api/running_app.hpp"

#include <algorithm>

#include "api/hook_wiring.hpp"

namespace shell {

std::expected<void, Error> RunningApp::open_window(const WindowSpec& spec) {
  if (auto checked = check_window_spec(spec, windows_); !checked)
    return std::unexpected(checked.error());
  auto hooks = make_webview_hooks(context_, spec, platform_.local_origin());
  if (auto created = platform_.create_window(spec, std::move(hooks)); !created)
    return std::unexpected(created.error());
  windows_.push_back(spec.label);
  return {};
}

void RunningApp::window_destroyed(std::string_view label) {
  const auto erased = std::erase(windows_, label);
  if (erased > 0 && windows_.empty() && !ending_)
    end(Exited{0});
}

void RunningApp::end(Ending ending) {
  if (!ending_)
    ending_ = std::move(ending);
  // Destroying a window reports back through window_destroyed, which edits the list: work on
  // a copy.
  const std::vector<std::string> open = windows_;
  for (const std::string& label : open)
    platform_.destroy_window(label);
  platform_.quit_loop();
}

}  // namespace shell
