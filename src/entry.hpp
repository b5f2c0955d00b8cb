// The client from start to end, as the program's main() runs it.
#pragma once

#include <functional>

#include "shell/shell.hpp"

namespace qiro {

// 1. The builder with the shell's defaults and the start-up step, and nothing else; 2. the
// application context, built on its own worker thread; 3. the shell until the window is closed
// or the start fails. Gives the process exit code; a failure's text goes to standard error.
// `prepare` sees the context before the shell takes it: a test build serves other pages there.
int run_client(const std::function<void(shell::AppContext&)>& prepare = {});

}  // namespace qiro
