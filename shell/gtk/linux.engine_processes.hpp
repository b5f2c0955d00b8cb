// The web engine's helper processes (network, web content, sandbox) as children of this one.
#pragma once

#include <chrono>

namespace shell::gtk {

// Runs the default main context until this process has no live child process left, or until
// `limit` has passed. The engine's network process writes the last changes of web storage
// while it shuts down; a client that ends before it is done loses what a page stored just
// before the window closed.
void wait_for_engine_processes(std::chrono::milliseconds limit);

// A child process that is not the engine's (a program started to open an address for the
// user): wait_for_engine_processes does not wait for it. Main thread.
void ignore_child_process(int pid);

}  // namespace shell::gtk
