// How the WebView2 step ends: its exit code and the one line that tells the user, in plain words,
// what happened and, when the runtime is still missing, where to get it.
#pragma once

#include <string>
#include <string_view>

namespace qiro::webview2_setup {

enum class Ending {
  present,        // a runtime was found; nothing was downloaded
  installed,      // the bootstrapper ran and a runtime is there now
  bad_arguments,  // this program was called wrongly; nothing was done
  download_failed,
  not_trusted,    // the download is unsigned, tampered with or its chain is not trusted
  wrong_signer,   // validly signed, but not by the expected signer
  setup_failed,   // the bootstrapper could not be started, failed or did not finish
  still_missing,  // the bootstrapper succeeded, yet no runtime is found
};

struct Outcome {
  Ending ending;
  std::string detail;  // the runtime's version, or why the step failed
};

// 0 when the client can start afterwards; a distinct code for every failure.
int exit_code(Ending ending);

// Whether the user must be told: every ending but the two good ones.
bool needs_attention(Ending ending);

std::string message(const Outcome& outcome);

}  // namespace qiro::webview2_setup
