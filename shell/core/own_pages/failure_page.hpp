// The page the web view shows instead of a top-level page that could not be loaded: what
// happened, for which address, a button that tries again and which tries the client makes by
// itself. For a certificate that is not trusted it says why in words, names the host, the
// certificate's issuer and its SHA-256 fingerprint and says what IT must do; nothing on it
// accepts the certificate anyway.
#pragma once

#include <string>

#include "core/load_failures/failure_texts.hpp"
#include "core/load_failures/load_failure.hpp"
#include "core/ui_language/ui_language.hpp"

namespace shell {

// The complete document for `failure`; `next_try_at` is when the retry schedule's next try
// comes on the computer's clock (not read for a kind that is not tried by the clock). A
// cancelled load (which shows no page) gets the page of `other`.
std::string failure_page(const LoadFailure& failure, ClockTime next_try_at, UiLanguage language);

}  // namespace shell
