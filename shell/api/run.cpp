#include "shell/run.hpp"

#include "api/run_with.hpp"

namespace shell {

std::expected<Ending, Error> run(Builder builder, AppContext context) {
  return run_with(std::move(builder), std::move(context), backend::create_platform);
}

}  // namespace shell
