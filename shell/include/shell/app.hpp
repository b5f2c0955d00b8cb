// The application handle: what the start-up step receives and builds windows with.
#pragma once

#include "core/app/app_context.hpp"

namespace shell {

namespace backend {
class Platform;
}

class App {
 public:
  // Made by the shell for the running application; the handle does not own it.
  App(backend::Platform& platform, const AppContext& context)
      : platform_(&platform), context_(&context) {}

  const AppContext& context() const { return *context_; }
  backend::Platform& platform() const { return *platform_; }

 private:
  backend::Platform* platform_;
  const AppContext* context_;
};

}  // namespace shell
