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

// The SDK's IDL, CreateCoreWebView2EnvironmentWithOptions: "If `additionalBrowserArguments` is
// specified in environment variable or in the registry, it is appended to the corresponding
// values in `CreateCoreWebView2EnvironmentWithOptions` parameters." Switches are separated by a
// space (ICoreWebView2EnvironmentOptions::put_AdditionalBrowserArguments: "If there are multiple
// switches, there should be a space in between them.").
std::string append_loader_arguments(std::string_view composed,
                                    const std::optional<std::string>& setting) {
  std::string arguments(composed);
  if (!setting || setting->empty()) {
    return arguments;
  }
  if (!arguments.empty()) {
    arguments += ' ';
  }
  arguments += *setting;
  return arguments;
}

}  // namespace shell
