// A top-level load that failed, in terms of neither engine. The adapter sorts the engine's
// error into a kind and keeps the engine's own code as text, which the failure page shows for
// whoever looks into it later.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

enum class LoadFailureKind {
  no_network,             // the computer has no network at all
  name_not_resolved,      // the host name could not be found
  connection_refused,     // the host answered, but nothing accepts connections at that port
  timed_out,              // the host did not answer in time
  certificate_untrusted,  // the server's certificate is not trusted by this system
  other,                  // any other failure of the load
  cancelled,              // stopped on purpose: the user went elsewhere, the navigation policy
                          // turned the load away, a download took over. Not a failure to show.
};

// What the engine found wrong with a server's certificate; several can hold at once. None set:
// the engine did not say.
struct CertificateProblems {
  bool unknown_issuer = false;  // no certificate authority this system trusts vouches for it
  bool wrong_name = false;      // it is not for the host that was asked for
  bool expired = false;
  bool not_yet_valid = false;
  bool revoked = false;
  bool insecure = false;  // made with an algorithm no longer considered safe
  // Not valid by the engine's own rules, without a precise reason (WebView2's "invalid": most
  // often no trusted authority, also a weak key, a too long validity, broken name rules).
  bool invalid = false;

  friend bool operator==(const CertificateProblems&, const CertificateProblems&) = default;
};

// The server's certificate, as far as the engine hands it out.
struct UntrustedCertificate {
  std::string issuer;             // the issuer's name as the engine gives it
  std::vector<std::uint8_t> der;  // the certificate itself, DER-encoded (empty when not known)
  CertificateProblems problems = {};
  std::string subject = {};             // the subject's name as the engine gives it
  std::vector<std::string> names = {};  // the host names it is for (its DNS names), when known
  std::optional<std::chrono::sys_seconds> not_after = std::nullopt;  // its end of validity
};

struct LoadFailure {
  LoadFailureKind kind = LoadFailureKind::other;
  std::string address = {};  // the address whose load failed, as the engine reports it
  std::string engine_code =
      {};  // the engine's own name for the error, e.g. "WebKitNetworkError 399"
  // For certificate_untrusted, when the engine tells which certificate it was.
  std::optional<UntrustedCertificate> certificate = std::nullopt;
};

// Whether a failure of this kind replaces the page with the failure page (and is retried):
// every kind but cancelled.
bool shows_failure_page(LoadFailureKind kind);

}  // namespace shell
