// Whether a failed creation of the web engine's environment is tried again. Microsoft's loader
// tries a failed creation a second time, and each try looks for the runtime anew (see
// runtime_discovery.hpp), so a version folder that an update removed is replaced by the newest.
#pragma once

namespace shell {

enum class EnvironmentFailure {
  // The runtime refused the options: they differ from those of a browser process that runs on
  // the same user data folder (HRESULT_FROM_WIN32(ERROR_INVALID_STATE)).
  options_conflict,
  // The runtime never answered within the creation's limit; its answer may still come.
  no_answer,
  // Anything else: no runtime found, its library or export missing, a failed HRESULT.
  other,
};

inline constexpr int kEnvironmentAttempts = 2;

// `attempts_made` counts the tries so far, the one that just failed included.
bool try_environment_again(int attempts_made, EnvironmentFailure failure);

}  // namespace shell
