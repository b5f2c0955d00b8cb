#include "outcome.hpp"

#include "settings.hpp"

namespace qiro::webview2_setup {

int exit_code(Ending ending) {
  switch (ending) {
    case Ending::present:
    case Ending::installed:
      return 0;
    case Ending::bad_arguments:
      return 2;
    case Ending::download_failed:
      return 10;
    case Ending::not_trusted:
      return 11;
    case Ending::wrong_signer:
      return 12;
    case Ending::setup_failed:
      return 13;
    case Ending::still_missing:
      return 14;
  }
  return 1;
}

bool needs_attention(Ending ending) {
  return exit_code(ending) != 0;
}

std::string message(const Outcome& outcome) {
  const std::string reason = [&]() -> std::string {
    switch (outcome.ending) {
      case Ending::present:
      case Ending::installed:
      case Ending::bad_arguments:
        return {};
      case Ending::download_failed:
        return "Its setup could not be downloaded: " + outcome.detail + ".";
      case Ending::not_trusted:
        return "Its downloaded setup was not run because its signature cannot be trusted: " +
               outcome.detail + ".";
      case Ending::wrong_signer:
        return "Its downloaded setup was not run because it is not signed by Microsoft: " +
               outcome.detail + ".";
      case Ending::setup_failed:
        return "Its setup failed: " + outcome.detail + ".";
      case Ending::still_missing:
        return "Its setup finished, but the runtime is still not found.";
    }
    return {};
  }();
  switch (outcome.ending) {
    case Ending::present:
      return "The Microsoft Edge WebView2 Runtime " + outcome.detail + " is installed.";
    case Ending::installed:
      return "The Microsoft Edge WebView2 Runtime " + outcome.detail + " was installed.";
    case Ending::bad_arguments:
      return outcome.detail + "\n" + std::string(kUsage);
    default:
      return "QIRO ops needs the Microsoft Edge WebView2 Runtime, which is not installed. " +
             reason + " Please download and install the runtime from " +
             std::string(kDownloadPage) + " before you start QIRO ops.";
  }
}

}  // namespace qiro::webview2_setup
