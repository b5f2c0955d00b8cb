// The application handle: what the start-up step receives and builds windows with.
#pragma once

#include <string>
#include <vector>

#include "core/app/app_context.hpp"

namespace shell {

class RunningApp;

class App {
 public:
  // Made by the shell for the running application; the handle does not own it.
  explicit App(RunningApp& running) : running_(&running) {}

  const AppContext& context() const;
  // The labels of the windows that are open now, oldest first.
  const std::vector<std::string>& window_labels() const;

  RunningApp& running() const { return *running_; }

 private:
  RunningApp* running_;
};

}  // namespace shell
