// Waiting for the runtime inside a call that must return with a result: the runtime answers
// through the caller's message loop, so the wait runs that loop.
#pragma once

#include <chrono>
#include <functional>

namespace shell::webview2 {

// Dispatches the thread's messages until `done` says so or `limit` has passed; true when done.
// A quit message that arrives meanwhile is posted again for the outer loop, so it is not lost.
bool pump_messages_until(const std::function<bool()>& done, std::chrono::milliseconds limit);

}  // namespace shell::webview2
