// The platform half of the shell. The portable API (shell/api) decides what happens and in
// which order; a backend (shell/gtk, shell/win32) implements this interface and only
// translates between it and the platform. Exactly one backend is linked into a program, and it
// defines create_platform.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/app_context.hpp"
#include "core/error.hpp"
#include "core/startup/run_ending.hpp"
#include "core/window/window_spec.hpp"

namespace shell::backend {

class Platform {
 public:
  virtual ~Platform() = default;

  // Enters the event loop on the calling thread and returns when it ends. `on_start` is called
  // once, from inside the loop, as soon as it runs; a Fatal it returns ends the loop (after
  // every window has been destroyed) with that Fatal. Otherwise the loop ends with Exited{0}
  // when the last window is destroyed. Between events the loop sleeps.
  virtual Ending run_loop(std::move_only_function<std::optional<Fatal>()> on_start) = 0;

  // Creates a window and its web view from a spec that check_window_spec accepted, shows it
  // and starts loading its URL before it returns.
  virtual std::expected<void, Error> create_window(const WindowSpec& spec) = 0;

  // The labels of the windows that exist now.
  virtual std::vector<std::string> window_labels() const = 0;
};

// Makes the platform's application: connects to the display and sets up what every window
// needs. `context` outlives the platform. Fails with the platform's description of the
// problem, which run hands back to its caller.
std::expected<std::unique_ptr<Platform>, Error> create_platform(const AppContext& context);

}  // namespace shell::backend
