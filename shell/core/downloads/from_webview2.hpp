// Why WebView2 interrupted a download (the operation's InterruptReason), read as the download's
// outcome and the words for its notice. The numbers are the documented values of
// COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON, so the core needs no header of the engine:
//
//   0 none; the file: 1 failed, 2 access denied, 3 no space, 4 name too long, 5 too large,
//   6 malicious, 7 transient error, 8 blocked by policy, 9 security check failed, 10 too short,
//   11 hash mismatch; the network: 12 failed, 13 timeout, 14 disconnected, 15 server down,
//   16 invalid request; the server: 17 failed, 18 no range, 19 bad content, 20 unauthorized,
//   21 certificate problem, 22 forbidden, 23 unexpected response, 24 content length mismatch,
//   25 cross-origin redirect; the user: 26 cancelled, 27 shutdown, 28 paused; 29 the download
//   process crashed.
#pragma once

#include <string_view>

#include "core/downloads/download_notice.hpp"

namespace shell {

// The user's own cancelling (26) and the client's end (27) are `cancelled`, which needs no
// word; every other reason, and every value of a newer runtime, is `failed`.
DownloadOutcome download_outcome_of_webview2_interruption(int reason);

// Why the runtime gave up, in words for the notice; a reason without words of its own, and
// every value of a newer runtime, is "the download was interrupted".
std::string_view webview2_interruption_text(int reason, UiLanguage language);

}  // namespace shell
