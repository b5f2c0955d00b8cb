// Handing control to the shell.
#pragma once

#include <expected>

#include "core/app/app_context.hpp"
#include "core/error.hpp"
#include "core/startup/run_ending.hpp"
#include "shell/builder.hpp"

namespace shell {

// Builds the application (event loop and platform), enters the event loop on the calling
// thread and returns only when it has ended: Exited when the last window closed, Fatal when
// the start-up step failed (its text already formed). Returns an Error only when the
// application could not be built.
std::expected<Ending, Error> run(Builder builder, AppContext context);

}  // namespace shell
