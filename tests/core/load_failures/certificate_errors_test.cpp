// Which top-level navigation a server certificate error belongs to (the document's own request;
// not a resource of the page, a frame, an earlier hop of a redirect or another navigation's
// request), and that a load whose document's certificate was refused failed for it.
#include "core/load_failures/certificate_errors.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace shell {
namespace {

TEST(CertificateErrors, TheNavigationWhoseDocumentTheRequestIs) {
  const std::vector<NavigationUnderway> one = {{7, "https://ops.example.org/tickets?open=1"}};
  // A sign-in that was redirected to the identity provider, and a second navigation to it.
  const std::vector<NavigationUnderway> redirected = {{3, "https://login.idp.example/sso"}};
  const std::vector<NavigationUnderway> twice = {{4, "https://ops.example.org/"},
                                                 {9, "https://ops.example.org/"},
                                                 {6, "https://ops.example.org/"}};
  const struct {
    const char* request;
    const std::vector<NavigationUnderway>& underway;
    std::optional<std::uint64_t> navigation;
  } cases[] = {
      {"https://ops.example.org/tickets?open=1", one, 7},
      // The same document as the URL parser reads it: no fragment on the request, case and
      // default port folded.
      {"HTTPS://OPS.example.org:443/tickets?open=1", one, 7},
      {"https://ops.example.org/tickets?open=1#top", one, 7},
      // The page's resources and frames, another query, another host, another scheme.
      {"https://ops.example.org/logo.png", one, std::nullopt},
      {"https://ops.example.org/tickets", one, std::nullopt},
      {"https://ops.example.org/tickets?open=2", one, std::nullopt},
      {"https://cdn.example.org/tickets?open=1", one, std::nullopt},
      {"http://ops.example.org/tickets?open=1", one, std::nullopt},
      // After a redirect the navigation is at its new address; the first hop's is no longer its.
      {"https://login.idp.example/sso", redirected, 3},
      {"https://ops.example.org/", redirected, std::nullopt},
      // The newest of several navigations to the same address; an empty path is "/".
      {"https://ops.example.org", twice, 9},
      // Nothing under way, or nothing that parses.
      {"https://ops.example.org/tickets?open=1", {}, std::nullopt},
      {"", one, std::nullopt},
      {"not an address", one, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(navigation_of_certificate_error(c.request, c.underway), c.navigation) << c.request;
}

TEST(CertificateErrors, ARefusedCertificateIsWhatTheLoadFailedFor) {
  const UntrustedCertificate recorded{"QIRO Test CA", {0x30, 0x82, 0x01}};
  using Kind = LoadFailureKind;
  // Whatever the engine reports for the request the refusal cancelled.
  for (const Kind kind : {Kind::certificate_untrusted, Kind::cancelled, Kind::other,
                          Kind::connection_refused, Kind::no_network}) {
    const LoadFailure failure = with_recorded_certificate(
        {kind, "https://ops.example.org/", "COREWEBVIEW2_WEB_ERROR_STATUS_X (14)"}, recorded);
    EXPECT_EQ(failure.kind, Kind::certificate_untrusted) << static_cast<int>(kind);
    ASSERT_TRUE(failure.certificate) << static_cast<int>(kind);
    EXPECT_EQ((std::pair{failure.certificate->issuer, failure.certificate->der}),
              (std::pair{recorded.issuer, recorded.der}));
    EXPECT_EQ((std::pair{failure.address, failure.engine_code}),
              (std::pair<std::string, std::string>{"https://ops.example.org/",
                                                   "COREWEBVIEW2_WEB_ERROR_STATUS_X (14)"}));
  }
  // Without a record: as reported, naming no certificate.
  for (const Kind kind : {Kind::certificate_untrusted, Kind::cancelled, Kind::timed_out}) {
    const LoadFailure failure = with_recorded_certificate({kind, "https://ops.example.org/"}, {});
    EXPECT_EQ(failure.kind, kind) << static_cast<int>(kind);
    EXPECT_FALSE(failure.certificate) << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace shell
