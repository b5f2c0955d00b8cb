#include "core/engine/browser_arguments.hpp"

namespace shell {

std::string compose_browser_arguments(const BrowserArgumentOptions& options) {
  if (options.own_arguments) {
    return *options.own_arguments;
  }
  std::string arguments(disabled_features_switch);
  if (options.autoplay_allowed) {
    arguments.append(autoplay_switch);
  }
  return arguments;
}

}  // namespace shell
