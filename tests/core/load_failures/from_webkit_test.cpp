// The engine's errors for a failed load as the kinds the failure page tells apart, with the
// computer on and off the network.
#include "core/load_failures/from_webkit.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Kind = LoadFailureKind;

TEST(GerrorKinds, EachErrorOnlineAndOffline) {
  const struct {
    const char* domain;
    int code;
    Kind online;
    Kind offline;
  } cases[] = {
      // What WebKitGTK reported here for a closed port, an unknown name and a self-signed
      // certificate.
      {"g-io-error-quark", 39, Kind::connection_refused, Kind::connection_refused},
      {"g-resolver-error-quark", 0, Kind::name_not_resolved, Kind::no_network},
      {"g-tls-error-quark", 2, Kind::certificate_untrusted, Kind::certificate_untrusted},
      // A name server that cannot be reached, as on a computer without a network.
      {"g-resolver-error-quark", 1, Kind::name_not_resolved, Kind::no_network},
      {"g-resolver-error-quark", 2, Kind::other, Kind::other},
      {"g-io-error-quark", 24, Kind::timed_out, Kind::no_network},
      {"g-io-error-quark", 38, Kind::no_network, Kind::no_network},
      {"g-io-error-quark", 37, Kind::other, Kind::no_network},
      {"g-io-error-quark", 19, Kind::cancelled, Kind::cancelled},
      {"g-io-error-quark", 44, Kind::other, Kind::other},
      {"g-tls-error-quark", 4, Kind::other, Kind::other},
      // The engine's own errors: loads it stopped on purpose show nothing.
      {"WebKitNetworkError", 302, Kind::cancelled, Kind::cancelled},
      {"WebKitNetworkError", 399, Kind::other, Kind::other},
      {"WebKitNetworkError", 303, Kind::other, Kind::other},
      {"WebKitPolicyError", 102, Kind::cancelled, Kind::cancelled},
      {"WebKitPolicyError", 100, Kind::other, Kind::other},
      {"WebKitPolicyError", 103, Kind::other, Kind::other},
      {"WebKitMediaError", 204, Kind::cancelled, Kind::cancelled},
      // The same numbers in another domain mean nothing.
      {"soup-session-error-quark", 39, Kind::other, Kind::other},
      {"g-io-error-quark-x", 39, Kind::other, Kind::other},
      {"", 0, Kind::other, Kind::other},
      {"G-IO-ERROR-QUARK", 39, Kind::other, Kind::other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(load_failure_kind_of_gerror(c.domain, c.code, true), c.online)
        << c.domain << " " << c.code;
    EXPECT_EQ(load_failure_kind_of_gerror(c.domain, c.code, false), c.offline)
        << c.domain << " " << c.code << " offline";
  }
}

TEST(GerrorKinds, OnlyTheNetworkLayersCancelIsTheEngines) {
  const struct {
    const char* domain;
    int code;
    bool by_network_layer;
  } cases[] = {
      {"g-io-error-quark", 19, true},
      {"WebKitNetworkError", 302, true},
      // A policy change (the navigation policy, a download) and a media player take the load
      // over on purpose.
      {"WebKitPolicyError", 102, false},
      {"WebKitMediaError", 204, false},
      // The same numbers in another domain, and other errors of the domains.
      {"WebKitNetworkError", 19, false},
      {"g-io-error-quark", 302, false},
      {"g-io-error-quark", 24, false},
      {"g-tls-error-quark", 19, false},
      {"", 19, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(is_network_cancellation(c.domain, c.code), c.by_network_layer)
        << c.domain << " " << c.code;
}

TEST(GerrorKinds, TheEngineCodeOfTheCertificateFlags) {
  const struct {
    int flags;
    const char* code;
  } cases[] = {
      {1, "GTlsCertificateFlags 1"},      // unknown issuer
      {8, "GTlsCertificateFlags 8"},      // expired
      {9, "GTlsCertificateFlags 9"},      // both
      {127, "GTlsCertificateFlags 127"},  // every flag
      {0, "GTlsCertificateFlags 0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine_code_of_certificate_flags(c.flags), c.code) << c.flags;
}

}  // namespace
}  // namespace shell
