#include "api/local_clock.hpp"

#include <ctime>

namespace shell {

ClockTime local_clock_time_in(std::chrono::seconds after) {
  const std::time_t at =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + after);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &at);
#else
  localtime_r(&at, &local);
#endif
  return ClockTime{local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace shell
