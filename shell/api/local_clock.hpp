// The computer's local time of day, for the texts that name a moment (the failure page's next
// try).
#pragma once

#include <chrono>

#include "core/load_failures/failure_texts.hpp"

namespace shell {

// The local time of day `after` from now, in the time zone the C library has.
ClockTime local_clock_time_in(std::chrono::seconds after);

}  // namespace shell
