// Why a certificate is not trusted, in words: self-signed or an unknown issuer by name, the names
// it is for, the date it expired; and what IT must do about each.
#include "core/load_failures/certificate_texts.hpp"

#include <gtest/gtest.h>

#include "core/load_failures/certificate_problems.hpp"

namespace shell {
namespace {

using std::chrono::sys_days;
using namespace std::chrono;

// 1 December 2026, 09:30 UTC.
const sys_seconds kExpiry = sys_days{year{2026} / December / 1} + hours{9} + minutes{30};

UntrustedCertificate certificate(CertificateProblems problems) {
  UntrustedCertificate out;
  out.issuer = "CN=Example Internal CA,O=Example";
  out.subject = "CN=intranet.example.org";
  out.problems = problems;
  return out;
}

TEST(CertificateTexts, EachProblemIsSaidInWords) {
  const struct {
    std::string_view name;
    UntrustedCertificate certificate;
    std::vector<std::string> english;
    std::vector<std::string> german;
  } cases[] = {
      {"an unknown issuer is named",
       certificate({.unknown_issuer = true}),
       {"The certificate was issued by \u201cCN=Example Internal CA,O=Example\u201d, a "
        "certificate authority this computer does not trust."},
       {"Das Zertifikat wurde von \u201eCN=Example Internal CA,O=Example\u201c ausgestellt, "
        "einer Zertifizierungsstelle, der dieser Computer nicht vertraut."}},
      {"an issuer that is its own subject: self-signed",
       [] {
         auto c = certificate({.unknown_issuer = true});
         c.subject = c.issuer;
         return c;
       }(),
       {"The certificate is self-signed: no certificate authority this computer trusts vouches "
        "for it."},
       {"Das Zertifikat ist selbstsigniert: Keine Zertifizierungsstelle, der dieser Computer "
        "vertraut, b\u00fcrgt daf\u00fcr."}},
      {"a wrong name names the certificate's names and the host",
       [] {
         auto c = certificate({.wrong_name = true});
         c.names = {"intranet.example.org", "*.intranet.example.org"};
         return c;
       }(),
       {"The certificate is for intranet.example.org, *.intranet.example.org, not for "
        "ops.example.org."},
       {"Das Zertifikat gilt f\u00fcr intranet.example.org, *.intranet.example.org, nicht "
        "f\u00fcr ops.example.org."}},
      {"without names the subject stands for them",
       certificate({.wrong_name = true}),
       {"The certificate is for CN=intranet.example.org, not for ops.example.org."},
       {"Das Zertifikat gilt f\u00fcr CN=intranet.example.org, nicht f\u00fcr ops.example.org."}},
      {"many names: the first five and how many more",
       [] {
         auto c = certificate({.wrong_name = true});
         c.names = {"a.example", "b.example", "c.example", "d.example",
                    "e.example", "f.example", "g.example"};
         return c;
       }(),
       {"The certificate is for a.example, b.example, c.example, d.example, e.example and 2 "
        "more, not for ops.example.org."},
       {"Das Zertifikat gilt f\u00fcr a.example, b.example, c.example, d.example, e.example und "
        "2 weitere, nicht f\u00fcr ops.example.org."}},
      {"an expired certificate names its date",
       [] {
         auto c = certificate({.expired = true});
         c.not_after = kExpiry;
         return c;
       }(),
       {"The certificate expired on 1 December 2026, 09:30 UTC."},
       {"Das Zertifikat ist am 1. Dezember 2026, 09:30 Uhr UTC abgelaufen."}},
      {"an expiry without a date",
       certificate({.expired = true}),
       {"The certificate has expired."},
       {"Das Zertifikat ist abgelaufen."}},
      {"the rest, in their order",
       certificate({.not_yet_valid = true, .revoked = true, .insecure = true, .invalid = true}),
       {"The system does not accept the certificate as valid; most often no certificate "
        "authority this computer trusts vouches for it.",
        "The certificate is not valid yet.", "Its issuer has revoked the certificate.",
        "The certificate is made with an algorithm that is no longer considered secure."},
       {"Das System erkennt das Zertifikat nicht als g\u00fcltig an; meist b\u00fcrgt keine "
        "Zertifizierungsstelle, der dieser Computer vertraut, daf\u00fcr.",
        "Das Zertifikat ist noch nicht g\u00fcltig.",
        "Der Aussteller hat das Zertifikat widerrufen.",
        "Das Zertifikat verwendet ein Verfahren, das nicht mehr als sicher gilt."}},
      {"nothing reported",
       certificate({}),
       {"The engine did not say what is wrong with the certificate."},
       {"Die Engine hat nicht mitgeteilt, was mit dem Zertifikat nicht stimmt."}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(certificate_reasons(c.certificate, "ops.example.org", UiLanguage::english), c.english)
        << c.name;
    EXPECT_EQ(certificate_reasons(c.certificate, "ops.example.org", UiLanguage::german), c.german)
        << c.name;
  }
}

TEST(CertificateTexts, TheAdviceFitsTheProblem) {
  const std::string authority =
      "Your IT department must install your organisation's certificate authority in the "
      "system's trust store on this computer. ";
  const std::string server =
      "Your IT department must give the server a valid certificate for ops.example.org. ";
  const std::string until =
      "Until then the client does not open the installation: others could read or change what "
      "travels over this connection.";
  const struct {
    CertificateProblems problems;
    std::string advice;
  } cases[] = {
      {{.unknown_issuer = true}, authority + until},
      {{.invalid = true}, authority + until},
      {{}, authority + until},
      {{.wrong_name = true}, server + until},
      {{.expired = true}, server + until},
      {{.revoked = true}, server + until},
      {{.unknown_issuer = true, .expired = true}, authority + server + until},
  };
  for (const auto& c : cases)
    EXPECT_EQ(certificate_advice(c.problems, "ops.example.org", UiLanguage::english), c.advice);
  EXPECT_EQ(certificate_advice({.expired = true}, "ops.example.org", UiLanguage::german),
            "Ihre IT muss dem Server ein g\u00fcltiges Zertifikat f\u00fcr ops.example.org geben. "
            "Bis dahin \u00f6ffnet der Client die Installation nicht: Andere k\u00f6nnten mitlesen "
            "oder ver\u00e4ndern, was \u00fcber diese Verbindung geht.");
}

TEST(CertificateTexts, DatesInUtc) {
  EXPECT_EQ(utc_date_text(kExpiry, UiLanguage::english), "1 December 2026, 09:30 UTC");
  EXPECT_EQ(utc_date_text(kExpiry, UiLanguage::german), "1. Dezember 2026, 09:30 Uhr UTC");
  const sys_seconds march = sys_days{year{2030} / March / 31} + hours{23} + minutes{5};
  EXPECT_EQ(utc_date_text(march, UiLanguage::german), "31. M\u00e4rz 2030, 23:05 Uhr UTC");
  EXPECT_EQ(utc_date_text(sys_seconds{seconds{0}}, UiLanguage::english),
            "1 January 1970, 00:00 UTC");
}

TEST(CertificateProblems, FromTheEnginesNumbers) {
  EXPECT_EQ(certificate_problems_of_tls_flags(1), (CertificateProblems{.unknown_issuer = true}));
  EXPECT_EQ(certificate_problems_of_tls_flags(2 | 8),
            (CertificateProblems{.wrong_name = true, .expired = true}));
  EXPECT_EQ(certificate_problems_of_tls_flags(4 | 16 | 32),
            (CertificateProblems{.not_yet_valid = true, .revoked = true, .insecure = true}));
  // The generic error and bits of a newer GLib say nothing more.
  EXPECT_EQ(certificate_problems_of_tls_flags(64 | 128), CertificateProblems{});

  const struct {
    int status;
    CertificateProblems problems;
  } statuses[] = {
      {1, {.wrong_name = true}},
      {2, {.expired = true}},
      {4, {.revoked = true}},
      {5, {.invalid = true}},
      {3, {}},
      {0, {}},
      {13, {}},
  };
  for (const auto& c : statuses)
    EXPECT_EQ(certificate_problems_of_web_error_status(c.status), c.problems) << c.status;
}

}  // namespace
}  // namespace shell
