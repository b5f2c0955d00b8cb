// The failure page: what happened to which address, a button that tries again, when the next
// try comes; for an untrusted certificate its host, issuer and fingerprint and no way around.
#include "core/own_pages/failure_page.hpp"

#include <gtest/gtest.h>

#include "core/own_pages/page_actions.hpp"
#include "page_checks.hpp"

namespace shell {
namespace {

using Kind = LoadFailureKind;

constexpr std::string_view kTryAgain = "qiro-ops-action:try-again";

bool has(std::string_view page, std::string_view part) {
  return page.find(part) != std::string_view::npos;
}

TEST(FailurePage, EveryKindInBothLanguagesIsACompletePageWithOneButton) {
  const struct {
    UiLanguage language;
    std::string_view lang;
    std::string_view title;
    std::string_view button;
    std::string_view retry;
  } languages[] = {
      {UiLanguage::english, "en", "<title>QIRO ops \u2013 Connection refused</title>",
       ">Try again</a>", "tries again by itself at 10:15:04."},
      {UiLanguage::german, "de", "<title>QIRO ops \u2013 Verbindung abgelehnt</title>",
       ">Erneut versuchen</a>", "versucht es um 10:15:04 Uhr von selbst noch einmal."},
  };
  for (const auto& language : languages) {
    const std::string refused =
        failure_page({Kind::connection_refused, "https://ops.example.org/", "G_IO_ERROR 39"},
                     {10, 15, 4}, language.language);
    page_checks::expect_own_page(refused, language.lang);
    EXPECT_TRUE(has(refused, language.title)) << refused;
    EXPECT_TRUE(has(refused, language.button));
    EXPECT_TRUE(has(refused, language.retry));
    EXPECT_TRUE(has(refused, "G_IO_ERROR 39"));

    for (Kind kind : {Kind::no_network, Kind::name_not_resolved, Kind::connection_refused,
                      Kind::timed_out, Kind::certificate_untrusted, Kind::other}) {
      const std::string page =
          failure_page({kind, "https://ops.example.org/x"}, {10, 15, 4}, language.language);
      page_checks::expect_own_page(page, language.lang);
      EXPECT_EQ(page_checks::links_of(page), std::vector<std::string>{std::string(kTryAgain)})
          << page;
      EXPECT_TRUE(has(page, "https://ops.example.org/x"));
      // Without an engine code there is no line for it.
      EXPECT_FALSE(has(page, "font-size:0.875rem")) << page;
    }
  }
}

TEST(FailurePage, AnUntrustedCertificateIsNamedAndCannotBeAccepted) {
  LoadFailure failure{Kind::certificate_untrusted, "https://ops.example.org:8443/start",
                      "G_TLS_CERTIFICATE_UNKNOWN_CA"};
  failure.certificate = UntrustedCertificate{"CN=Example Corp Internal CA,O=Example Corp", {'a'}};
  const std::string english = failure_page(failure, {10, 15, 4}, UiLanguage::english);
  page_checks::expect_own_page(english, "en");
  EXPECT_TRUE(has(english, ">Host</dt>"));
  EXPECT_TRUE(has(english, ">ops.example.org</dd>"));
  EXPECT_TRUE(has(english, ">Issued by</dt>"));
  EXPECT_TRUE(has(english, ">CN=Example Corp Internal CA,O=Example Corp</dd>"));
  EXPECT_TRUE(has(english, ">SHA-256 fingerprint</dt>"));
  // The SHA-256 of the single byte "a".
  EXPECT_TRUE(has(english,
                  ">CA:97:81:12:CA:1B:BD:CA:FA:C2:31:B3:9A:23:DC:4D:A7:86:EF:F8:14:7C:4E:72:B9:"
                  "80:77:85:AF:EE:48:BB</dd>"));
  EXPECT_TRUE(has(english, "certificate authority in the system&#39;s trust store"));
  // The one link tries the same address again: nothing accepts the certificate.
  EXPECT_EQ(page_checks::links_of(english), std::vector<std::string>{std::string(kTryAgain)});

  const std::string german = failure_page(failure, {10, 15, 4}, UiLanguage::german);
  page_checks::expect_own_page(german, "de");
  EXPECT_TRUE(has(german, ">Ausgestellt von</dt>"));
  EXPECT_TRUE(has(german, ">SHA-256-Fingerabdruck</dt>"));
  EXPECT_TRUE(has(german, "Zertifizierungsstelle Ihrer Organisation im Zertifikatsspeicher"));
  EXPECT_EQ(page_checks::links_of(german), std::vector<std::string>{std::string(kTryAgain)});
}

TEST(FailurePage, AnUntrustedCertificateSaysWhyAndIsNotTriedByItself) {
  LoadFailure failure{Kind::certificate_untrusted, "https://ops.example.org/start",
                      "GTlsCertificateFlags 10"};
  failure.certificate = UntrustedCertificate{"CN=Example CA", {'a'}};
  failure.certificate->problems = {.wrong_name = true, .expired = true};
  failure.certificate->names = {"intranet.example.org"};
  failure.certificate->not_after =
      std::chrono::sys_days{std::chrono::year{2026} / std::chrono::December / 1};
  const std::string english = failure_page(failure, {10, 15, 4}, UiLanguage::english);
  page_checks::expect_own_page(english, "en");
  EXPECT_TRUE(
      has(english, "<p>The certificate is for intranet.example.org, not for ops.example.org.</p>"));
  EXPECT_TRUE(has(english, "<p>The certificate expired on 1 December 2026, 00:00 UTC.</p>"));
  EXPECT_TRUE(has(english, "must give the server a valid certificate for ops.example.org"));
  // The authority is not the trouble here.
  EXPECT_FALSE(has(english, "trust store")) << english;
  EXPECT_TRUE(has(english, "does not try again by itself"));
  EXPECT_FALSE(has(english, "10:15:04"));
  EXPECT_EQ(page_checks::links_of(english), std::vector<std::string>{std::string(kTryAgain)});

  const std::string german = failure_page(failure, {10, 15, 4}, UiLanguage::german);
  page_checks::expect_own_page(german, "de");
  EXPECT_TRUE(has(german,
                  "<p>Das Zertifikat ist am 1. Dezember 2026, 00:00 Uhr UTC "
                  "abgelaufen.</p>"));
  EXPECT_TRUE(has(german, "versucht es nicht von selbst noch einmal"));
}

TEST(FailurePage, MissingCertificateDetailsAreSaidSo) {
  LoadFailure failure{Kind::certificate_untrusted, "https://ops.example.org/", ""};
  const std::string without = failure_page(failure, {10, 15, 4}, UiLanguage::english);
  EXPECT_TRUE(has(without, ">ops.example.org</dd>"));
  EXPECT_TRUE(has(without, "The engine did not pass on the certificate&#39;s details."));
  EXPECT_FALSE(has(without, "Issued by"));

  failure.certificate = UntrustedCertificate{};
  const std::string empty = failure_page(failure, {10, 15, 4}, UiLanguage::german);
  EXPECT_TRUE(has(empty, ">Ausgestellt von</dt><dd style=\"margin:0 0 0.5rem 0\">unbekannt</dd>"));
  EXPECT_TRUE(has(empty, "word-break:break-all\">unbekannt</dd>"));
}

TEST(FailurePage, NothingFromOutsideBecomesMarkup) {
  LoadFailure failure{Kind::certificate_untrusted,
                      "https://ops.example.org/\"><script>alert(1)</script><a href=\"x",
                      "<img src=x onerror=alert(1)>"};
  failure.certificate =
      UntrustedCertificate{"CN=</dd><a href=\"https://accept.example/\">Accept anyway</a>", {}};
  for (UiLanguage language : {UiLanguage::english, UiLanguage::german}) {
    const std::string page = failure_page(failure, {10, 15, 4}, language);
    page_checks::expect_own_page(page, language == UiLanguage::german ? "de" : "en");
    EXPECT_EQ(page_checks::links_of(page), std::vector<std::string>{std::string(kTryAgain)});
    EXPECT_FALSE(has(page, "<script"));
    EXPECT_FALSE(has(page, "<img"));
    EXPECT_TRUE(has(page, "&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_TRUE(has(page, "&lt;img src=x onerror=alert(1)&gt;"));
    EXPECT_TRUE(has(page, "CN=&lt;/dd&gt;&lt;a href=&quot;https://accept.example/&quot;&gt;"));
  }
  // Bytes that are not UTF-8 reach the page as U+FFFD.
  const std::string page =
      failure_page({Kind::other, "https://ops.example.org/\xFF\xFE", "code \xC0"}, {10, 15, 4},
                   UiLanguage::english);
  page_checks::expect_own_page(page, "en");
  EXPECT_TRUE(has(page, "https://ops.example.org/\xEF\xBF\xBD\xEF\xBF\xBD"));
}

}  // namespace
}  // namespace shell
