// The texts of the fatal start-up failures. Each ends the process with exit code 101 after the
// text has been written to standard error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/error.hpp"

namespace shell {

inline constexpr int fatal_exit_code = 101;

// A failed start-up step, as the shell reports it from inside its event loop.
std::string setup_failure_text(const Error& step_error);

// A window that the configuration lists could not be opened when the event loop started.
std::string configured_window_failure_text(const Error& window_error);

// The application could not be built: `program` is the program's description.
std::string run_failure_text(std::string_view program, const Error& shell_error);

// The worker thread could not be created; `os_text` is the operating system's description.
std::string thread_failure_text(std::size_t stack_bytes, std::string_view os_text);

// Building the application context failed on its worker with `worker_text`.
std::string context_failure_text(std::string_view worker_text);

}  // namespace shell
