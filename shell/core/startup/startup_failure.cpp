#include "core/startup/startup_failure.hpp"

namespace shell {

std::string setup_failure_text(const Error& step_error) {
  return "Failed to setup app: error encountered during setup hook: " + step_error.description;
}

std::string configured_window_failure_text(const Error& window_error) {
  return "Failed to setup app: " + window_error.description;
}

std::string run_failure_text(std::string_view program, const Error& shell_error) {
  return std::string(program) + " failed: " + shell_error.description;
}

std::string thread_failure_text(std::size_t stack_bytes, std::string_view os_text) {
  constexpr std::size_t mib = 1024 * 1024;
  const std::string size = stack_bytes % mib == 0 ? std::to_string(stack_bytes / mib) + "MiB"
                                                  : std::to_string(stack_bytes) + " bytes";
  return "unable to create thread with " + size + " stack: " + std::string(os_text);
}

std::string context_failure_text(std::string_view worker_text) {
  return std::string(worker_text) + "\ncreating the generated application context failed";
}

}  // namespace shell
