// What the double holds at any moment: the objects it created that are still alive, and the
// client's objects (handlers, streams) it keeps a reference to. Both must be empty once the
// client has closed its web view; the exit record at the end of the process says what is left.
#pragma once

#include <cstdint>

namespace fake_webview2 {

void count_object(const void* object, const char* name);
void uncount_object(const void* object);

// A reference to a client object taken by the double; the id returned is given back when the
// reference is released.
std::uint64_t count_held(const char* kind);
void uncount_held(std::uint64_t id);

// {"event":"exit","live_objects":N,"held_handlers":M,"live":[...],"held":[...]}
void write_exit_record();

}  // namespace fake_webview2
