// The platform half of the shell. The portable API (shell/api) decides what happens and in
// which order, and keeps the list of open windows with the rule that the last window closed
// ends the application; a backend (shell/gtk, shell/win32) implements this interface and only
// translates between it and the platform. Exactly one backend is linked into a program, and it
// defines create_platform.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "backend/webview_hooks.hpp"
#include "core/app/app_context.hpp"
#include "core/error.hpp"
#include "core/window/window_spec.hpp"

namespace shell::backend {

// What the event loop reports while it runs.
struct LoopEvents {
  // Called once, from inside the loop, as soon as it runs.
  std::move_only_function<void()> started;
  // A window of `label` was destroyed, by the user or by destroy_window. Reported for every
  // window create_window made, also one that create_window itself destroyed again.
  std::function<void(std::string_view label)> window_destroyed;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The origin at which this backend's engine serves the local content, serialized as
  // "scheme://host": pages on it are the program's own local pages.
  virtual std::string_view local_origin() const = 0;

  // Enters the event loop on the calling thread and returns when quit_loop has been called.
  // Between events the loop sleeps.
  virtual void run_loop(LoopEvents events) = 0;

  // Ends the loop once the current event has been handled. Windows stay as they are.
  virtual void quit_loop() = 0;

  // Creates a window and its web view from a spec that check_window_spec accepted and gives the
  // web view `hooks`; shows the window and starts loading its URL before it returns.
  virtual std::expected<void, Error> create_window(const WindowSpec& spec, WebViewHooks hooks) = 0;

  // Destroys the window of `label`, if there is one; window_destroyed follows.
  virtual void destroy_window(std::string_view label) = 0;
};

// Makes the platform's application: connects to the display and sets up what every window
// needs. `context` outlives the platform. Fails with the platform's description of the
// problem, which run hands back to its caller.
std::expected<std::unique_ptr<Platform>, Error> create_platform(const AppContext& context);

}  // namespace shell::backend
