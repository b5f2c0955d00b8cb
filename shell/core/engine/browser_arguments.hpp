// The additional command-line switches the web engine is started with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Engine features that stay off in every web view: the engine's own out-of-UI popups for
// web content and PDFs, and its SmartScreen protection.
inline constexpr std::string_view disabled_features_switch =
    "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection";

// Appended when media may start playing without a click or key press first.
inline constexpr std::string_view autoplay_switch = " --autoplay-policy=no-user-gesture-required";

struct BrowserArgumentOptions {
  // A web view that brings its own list gets exactly that list, and nothing of ours.
  std::optional<std::string> own_arguments;
  // Automatic playback is allowed unless a web view turns it off.
  bool autoplay_allowed = true;
};

std::string compose_browser_arguments(const BrowserArgumentOptions& options);

// The arguments an environment is created with: the composed ones, followed by the loader's
// additional browser arguments setting (its environment variable or policy) where one is set.
// The setting is appended, never put in their place; of a switch given twice the runtime uses
// the last, and --enable-features/--disable-features lists are merged.
std::string append_loader_arguments(std::string_view composed,
                                    const std::optional<std::string>& setting);

}  // namespace shell
