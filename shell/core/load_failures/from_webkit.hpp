// The errors WebKitGTK reports for a failed top-level load, read as failure kinds. The engine
// hands over a GError whose domain is a quark; its name and the code are what these functions
// read. The numbers are the documented values of GLib's and WebKit's enumerations, so the core
// needs neither header:
//
//   "WebKitNetworkError"      302 cancelled; 300 transport, 301 unknown protocol, 303 no file,
//                             399 failed
//   "WebKitPolicyError"       102 interrupted by a policy change (the navigation policy or a
//                             download took the load over); 100, 101, 103, 199
//   "WebKitMediaError"        204 a media player takes the load over
//   "g-io-error-quark"        19 cancelled, 24 timed out, 37 host unreachable, 38 network
//                             unreachable, 39 connection refused
//   "g-resolver-error-quark"  0 not found, 1 temporary failure, 2 internal
//   "g-tls-error-quark"       2 bad certificate
#pragma once

#include <string>
#include <string_view>

#include "core/load_failures/load_failure.hpp"

namespace shell {

// The domains and codes read here, by their names in GLib and WebKitGTK. The backend ties each
// number to the engine's own enumeration at compile time and each domain to its quark's name.
namespace gerror {
inline constexpr std::string_view webkit_network_domain = "WebKitNetworkError";
inline constexpr std::string_view webkit_policy_domain = "WebKitPolicyError";
inline constexpr std::string_view webkit_media_domain = "WebKitMediaError";
inline constexpr std::string_view io_domain = "g-io-error-quark";
inline constexpr std::string_view resolver_domain = "g-resolver-error-quark";
inline constexpr std::string_view tls_domain = "g-tls-error-quark";

inline constexpr int webkit_network_cancelled = 302;
inline constexpr int webkit_policy_load_interrupted = 102;
inline constexpr int webkit_media_will_handle_load = 204;
inline constexpr int io_cancelled = 19;
inline constexpr int io_timed_out = 24;
inline constexpr int io_host_unreachable = 37;
inline constexpr int io_network_unreachable = 38;
inline constexpr int io_connection_refused = 39;
inline constexpr int resolver_not_found = 0;
inline constexpr int resolver_temporary_failure = 1;
inline constexpr int tls_bad_certificate = 2;
}  // namespace gerror

// The kind of a failure with `domain` and `code`. `network_available` is what the system's
// network monitor says at that moment: without a network, a name that cannot be looked up, an
// unreachable network or host and a silent server all mean that the computer is offline. A
// refused connection and a certificate always stay what they are: something answered.
LoadFailureKind load_failure_kind_of_gerror(std::string_view domain, int code,
                                            bool network_available);

// Whether the error is the network layer's "cancelled" (GLib's or WebKit's own), rather than a
// policy, a download or a media player taking the load over.
bool is_network_cancellation(std::string_view domain, int code);

// The engine's own name for the error, for the failure page's small print: "g-io-error-quark 39".
std::string engine_code_of_gerror(std::string_view domain, int code);

// The engine's name for the certificate's problems when it reports them as the flags of
// GTlsCertificateFlags rather than as an error: "GTlsCertificateFlags 8".
std::string engine_code_of_certificate_flags(int flags);

}  // namespace shell
