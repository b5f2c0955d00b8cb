// How an event loop that was entered came to its end.
#pragma once

#include <string>
#include <variant>

namespace shell {

// The application ended normally (its last window was destroyed) with this exit code.
struct Exited {
  int code = 0;
  friend bool operator==(const Exited&, const Exited&) = default;
};

// A fatal failure inside the event loop, such as a failed start-up step. The process entry
// writes `text` to standard error and ends with exit code 101.
struct Fatal {
  std::string text;
  friend bool operator==(const Fatal&, const Fatal&) = default;
};

using Ending = std::variant<Exited, Fatal>;

}  // namespace shell
