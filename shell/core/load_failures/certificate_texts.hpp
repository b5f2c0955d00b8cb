// What the failure page says about a server certificate that is not trusted: why, in words
// (whose it is, for which names, until when), and what IT can do about it. Plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/load_failures/load_failure.hpp"
#include "core/ui_language/ui_language.hpp"

namespace shell {

// One sentence per problem the engine reported, in a fixed order: self-signed or an issuer
// this computer does not trust (naming the issuer), not valid, a name that does not match
// (naming the certificate's names and `host`), expired (naming the date and time in UTC), not
// valid yet, revoked, insecure. A certificate whose issuer is its subject and whose issuer is
// unknown is self-signed. No problem reported: one sentence that says the engine did not say.
std::vector<std::string> certificate_reasons(const UntrustedCertificate& certificate,
                                             std::string_view host, UiLanguage language);

// What can be done: IT installs the organisation's certificate authority (an unknown issuer, a
// certificate the engine only calls not valid, or nothing known), IT gives the server a valid
// certificate for `host` (any other problem), or both; then why the client does not open the
// page until then.
std::string certificate_advice(const CertificateProblems& problems, std::string_view host,
                               UiLanguage language);

// The date and time of `when` in UTC, as the failure page writes it: "1 December 2026, 09:30
// UTC" or "1. Dezember 2026, 09:30 Uhr UTC".
std::string utc_date_text(std::chrono::sys_seconds when, UiLanguage language);

}  // namespace shell
