// The running application, whatever platform carries it: its open windows and how the event
// loop ends. Windows are opened here and forgotten here, so the rule that the last window
// closed ends the application exists once.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/platform.hpp"
#include "core/startup/run_ending.hpp"

namespace shell {

class RunningApp {
 public:
  RunningApp(backend::Platform& platform, const AppContext& context)
      : platform_(platform), context_(context) {}

  const AppContext& context() const { return context_; }

  // Checks the spec against the open windows, builds the web view's hooks and has the platform
  // create the window; it counts as open only once the platform made it.
  std::expected<void, Error> open_window(const WindowSpec& spec);

  // The labels of the windows that are open now, oldest first.
  const std::vector<std::string>& window_labels() const { return windows_; }

  // The platform destroyed a window. When it was the last one, the application ends normally,
  // unless it is ending already. Windows that never counted as open are ignored.
  void window_destroyed(std::string_view label);

  // Ends the application with `ending` (the first ending given stands): every open window is
  // destroyed and the event loop told to stop.
  void end(Ending ending);

  // How the application ended; Exited{0} when nothing ended it before the loop returned.
  Ending ending() const { return ending_.value_or(Exited{0}); }

 private:
  backend::Platform& platform_;
  const AppContext& context_;
  std::vector<std::string> windows_;
  std::optional<Ending> ending_;
};

}  // namespace shell
