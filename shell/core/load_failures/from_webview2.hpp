// The errors WebView2 reports for a failed top-level load (NavigationCompleted's WebErrorStatus),
// read as failure kinds. The numbers are the documented values of COREWEBVIEW2_WEB_ERROR_STATUS,
// so the core needs no header of the engine:
//
//   0 unknown                        10 connection reset
//   1 certificate name wrong         11 disconnected (the network went away)
//   2 certificate expired            12 cannot connect (nothing accepts at that port)
//   3 client certificate faulty      13 host name not resolved
//   4 certificate revoked            14 operation cancelled (also a navigation the client or its
//   5 certificate invalid (not          navigation policy cancelled, or one replaced by another)
//     trusted, weak, pinned, ...)    15 redirect failed
//   6 server unreachable             16 unexpected error
//   7 timeout                        17 credentials required (a login prompt waits)
//   8 invalid HTTP response          18 proxy credentials required (the same for the proxy)
//   9 connection aborted
//
// A load that waits for the user at the engine's own login prompt has not failed: it counts as
// cancelled, which shows no failure page over the prompt.
#pragma once

#include <string>

#include "core/load_failures/load_failure.hpp"

namespace shell {

// The kind of a failure with `status`. `network_available` is what the system says about its
// network at that moment: without one, a name that cannot be looked up, an unreachable server, a
// connection that cannot be made and a silent server all mean that the computer is offline. A
// certificate always stays what it is: something answered. Every certificate the engine rejects
// for the server counts as not trusted; the engine's code on the page says which problem it was.
LoadFailureKind load_failure_kind_of_web_error(int status, bool network_available);

// The engine's own name for the status, for the failure page's small print:
// "COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT (12)"; a value the client does not know is
// "COREWEBVIEW2_WEB_ERROR_STATUS (42)".
std::string engine_code_of_web_error(int status);

}  // namespace shell
