// The order of a run, independent of the backend that carries it out; shell::run calls it
// with the linked backend's create_platform.
#pragma once

#include <expected>
#include <functional>
#include <memory>

#include "backend/platform.hpp"
#include "core/startup/run_ending.hpp"
#include "shell/builder.hpp"

namespace shell {

using PlatformFactory =
    std::function<std::expected<std::unique_ptr<backend::Platform>, Error>(const AppContext&)>;

std::expected<Ending, Error> run_with(Builder builder, AppContext context,
                                      const PlatformFactory& make_platform);

}  // namespace shell
