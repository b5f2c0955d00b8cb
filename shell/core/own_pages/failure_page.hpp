// The page the web view shows instead of a top-level page that could not be loaded: what
// happened, for which address, a button that tries again and when the client tries again by
// itself. For a certificate that is not trusted it names the host, the certificate's issuer and
// its SHA-256 fingerprint and says that IT must install the organisation's certificate
// authority; nothing on it accepts the certificate anyway.
#pragma once

#include <chrono>
#include <string>

#include "core/load_failures/load_failure.hpp"
#include "core/ui_language/ui_language.hpp"

namespace shell {

// The complete document for `failure`; `next_try` is the pause the retry schedule gave. A
// cancelled load (which shows no page) gets the page of `other`.
std::string failure_page(const LoadFailure& failure, std::chrono::seconds next_try,
                         UiLanguage language);

}  // namespace shell
