#include "core/load_failures/from_webkit.hpp"

namespace shell {
namespace {

// Failures that an offline computer gives for every address.
bool is_unreachable(LoadFailureKind kind) {
  return kind == LoadFailureKind::name_not_resolved || kind == LoadFailureKind::timed_out ||
         kind == LoadFailureKind::no_network;
}

LoadFailureKind kind_as_reported(std::string_view domain, int code) {
  if (domain == "WebKitNetworkError")
    return code == 302 ? LoadFailureKind::cancelled : LoadFailureKind::other;
  if (domain == "WebKitPolicyError")
    return code == 102 ? LoadFailureKind::cancelled : LoadFailureKind::other;
  if (domain == "WebKitMediaError")
    return code == 204 ? LoadFailureKind::cancelled : LoadFailureKind::other;
  if (domain == "g-io-error-quark") {
    switch (code) {
      case 19:
        return LoadFailureKind::cancelled;
      case 24:
        return LoadFailureKind::timed_out;
      case 38:
        return LoadFailureKind::no_network;
      case 39:
        return LoadFailureKind::connection_refused;
      default:
        return LoadFailureKind::other;
    }
  }
  if (domain == "g-resolver-error-quark")
    return code == 0 || code == 1 ? LoadFailureKind::name_not_resolved : LoadFailureKind::other;
  if (domain == "g-tls-error-quark")
    return code == 2 ? LoadFailureKind::certificate_untrusted : LoadFailureKind::other;
  return LoadFailureKind::other;
}

}  // namespace

LoadFailureKind load_failure_kind_of_gerror(std::string_view domain, int code,
                                            bool network_available) {
  const LoadFailureKind kind = kind_as_reported(domain, code);
  // A host that cannot be reached is the network's fault when there is none.
  const bool host_unreachable = domain == "g-io-error-quark" && code == 37;
  if (!network_available && (is_unreachable(kind) || host_unreachable))
    return LoadFailureKind::no_network;
  return kind;
}

bool is_network_cancellation(std::string_view domain, int code) {
  return (domain == "g-io-error-quark" && code == 19) ||
         (domain == "WebKitNetworkError" && code == 302);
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
