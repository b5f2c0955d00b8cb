// Threads on Windows: a thread with a given stack reservation that runs one task and is waited
// for, behind shell::run_on_new_thread.
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string_view>

#include "core/error.hpp"

namespace shell::win32 {

// Starts `task` on a new thread whose stack reserves `stack_reserve` bytes (committed as it
// grows), names the thread `name` where Windows can name threads, and waits until it ends. The
// error, when the thread cannot be created, is the operating system's description.
std::expected<void, Error> run_on_worker_thread(std::size_t stack_reserve, std::string_view name,
                                                std::function<void()> task);

}  // namespace shell::win32
