// Work for later, on the client's thread: the runtime calls every completion and event handler
// from the message loop of the thread that created the environment, never from inside the call
// that started the work. The double does the same with a message-only window that is made on
// that thread at the first call; each task is one posted message, so the client's loop runs
// between any two tasks.
#pragma once

#include <windows.h>

#include <functional>

namespace fake_webview2 {

// Makes the window on the calling thread the first time; later calls from any thread do nothing.
bool adopt_caller_thread();

// Runs `task` later on the caller thread. Safe on any thread.
void post_later(std::function<void()> task);

bool on_caller_thread();

// Destroys the window (when the client unloads the DLL); tasks not yet run are dropped.
void leave_caller_thread();

}  // namespace fake_webview2
