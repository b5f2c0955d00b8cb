/*
 * Reads a GError's domain name and code as a failure kind, in two steps: kind_as_reported judges
 * the error by itself, then load_failure_kind_of_gerror lets the state of the network overrule
 * some results. The functions for the engine's code and for cancellations look at the raw values
 * and take no part in that second step. Nothing is kept between calls.
 */
#include "core/load_failures/from_webkit.hpp"

namespace shell {
namespace {

using namespace gerror;

// Failures that an offline computer gives for every address.
bool is_unreachable(LoadFailureKind kind) {
  return kind == LoadFailureKind::name_not_resolved || kind == LoadFailureKind::timed_out ||
         kind == LoadFailureKind::no_network;
}

// The domain is compared before the code because numbers repeat: code 2 is an untrusted
// certificate for TLS but other for the resolver. Unknown domains and codes end as other.
LoadFailureKind kind_as_reported(std::string_view domain, int code) {
  if (domain == webkit_network_domain)
    return code == webkit_network_cancelled ? LoadFailureKind::cancelled : LoadFailureKind::other;
  if (domain == webkit_policy_domain)
    return code == webkit_policy_load_interrupted ? LoadFailureKind::cancelled
                                                  : LoadFailureKind::other;
  if (domain == webkit_media_domain)
    return code == webkit_media_will_handle_load ? LoadFailureKind::cancelled
                                                 : LoadFailureKind::other;
  if (domain == io_domain) {
    switch (code) {
      case io_cancelled:
        return LoadFailureKind::cancelled;
      case io_timed_out:
        return LoadFailureKind::timed_out;
      case io_network_unreachable:
        return LoadFailureKind::no_network;
      case io_connection_refused:
        return LoadFailureKind::connection_refused;
      default:
        return LoadFailureKind::other;
    }
  }
  if (domain == resolver_domain)
    return code == resolver_not_found || code == resolver_temporary_failure
               ? LoadFailureKind::name_not_resolved
               : LoadFailureKind::other;
  if (domain == tls_domain)
    return code == tls_bad_certificate ? LoadFailureKind::certificate_untrusted
                                       : LoadFailureKind::other;
  return LoadFailureKind::other;
}

}  // namespace

LoadFailureKind load_failure_kind_of_gerror(std::string_view domain, int code,
                                            bool network_available) {
  const LoadFailureKind kind = kind_as_reported(domain, code);
  // A host that cannot be reached is the network's fault when there is none.
  const bool host_unreachable = domain == io_domain && code == io_host_unreachable;
  // Code 37 comes out of kind_as_reported as other, so it is tested apart: offline it becomes
  // no_network, online it stays other. Code 39 stays connection_refused in both cases.
  if (!network_available && (is_unreachable(kind) || host_unreachable))
    return LoadFailureKind::no_network;
  return kind;
}

// Narrower than the kind cancelled: 102 in the policy domain and 204 in the media domain give that
// kind but false here.
bool is_network_cancellation(std::string_view domain, int code) {
  return (domain == io_domain && code == io_cancelled) ||
         (domain == webkit_network_domain && code == webkit_network_cancelled);
}

std::string engine_code_of_gerror(std::string_view domain, int code) {
  std::string text(domain);
  text.push_back(' ');
  text.append(std::to_string(code));
  return text;
}

std::string engine_code_of_certificate_flags(int flags) {
  return "GTlsCertificateFlags " + std::to_string(flags);
}

}  // namespace shell
