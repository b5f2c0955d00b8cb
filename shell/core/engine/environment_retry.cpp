#include "core/engine/environment_retry.hpp"

namespace shell {

// The SDK's IDL, ICoreWebView2Environment::CreateCoreWebView2Controller: "The app should retry
// `CreateCoreWebView2Controller` upon failure, unless the error code is
// `HRESULT_FROM_WIN32(ERROR_INVALID_STATE)`. When the app retries ... upon failure, it is
// recommended that the app restarts from creating a new WebView2 Environment." A conflict of
// options meets the same browser process again. A creation that never answered is not started a
// second time beside the one still pending.
bool try_environment_again(int attempts_made, EnvironmentFailure failure) {
  return attempts_made < kEnvironmentAttempts && failure == EnvironmentFailure::other;
}

}  // namespace shell
