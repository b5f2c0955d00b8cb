// The problems of a server certificate as each engine reports them, read as CertificateProblems.
// The numbers are the documented values of the engines' enumerations, so the core needs neither
// header:
//
//   GTlsCertificateFlags (WebKitGTK's load-failed-with-tls-errors), bits:
//     1 unknown CA, 2 bad identity (not for the host), 4 not activated yet, 8 expired,
//     16 revoked, 32 insecure algorithm, 64 generic error
//   COREWEBVIEW2_WEB_ERROR_STATUS (WebView2's ServerCertificateErrorDetected), one value:
//     1 common name is incorrect, 2 expired, 4 revoked, 5 is invalid (an untrusted authority,
//     a weak algorithm or key, broken name constraints and more, not told apart)
#pragma once

#include "core/load_failures/load_failure.hpp"

namespace shell {

// Bits that are not listed (the generic error among them) set no problem.
CertificateProblems certificate_problems_of_tls_flags(unsigned flags);

// Any other status (a client certificate's, a network error's) sets no problem.
CertificateProblems certificate_problems_of_web_error_status(int status);

}  // namespace shell
