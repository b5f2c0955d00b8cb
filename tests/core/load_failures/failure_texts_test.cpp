// The failure page's words: for each kind what happened, for which host and address, and what
// can be done, in German and English.
#include "core/load_failures/failure_texts.hpp"

#include <gtest/gtest.h>

#include <set>

namespace shell {
namespace {

using Kind = LoadFailureKind;
constexpr Kind kShownKinds[] = {
    Kind::no_network, Kind::name_not_resolved,     Kind::connection_refused,
    Kind::timed_out,  Kind::certificate_untrusted, Kind::other};
constexpr UiLanguage kLanguages[] = {UiLanguage::english, UiLanguage::german};

constexpr std::string_view kAddress = "https://ops.example.org:8443/tickets?id=7";

TEST(FailureTexts, HeadlinesSayWhatHappened) {
  const struct {
    Kind kind;
    std::string_view english;
    std::string_view german;
  } cases[] = {
      {Kind::no_network, "No network connection", "Keine Netzwerkverbindung"},
      {Kind::name_not_resolved, "Address not found", "Adresse nicht gefunden"},
      {Kind::connection_refused, "Connection refused", "Verbindung abgelehnt"},
      {Kind::timed_out, "The server did not answer", "Der Server antwortet nicht"},
      {Kind::certificate_untrusted, "Certificate not trusted",
       "Zertifikat nicht vertrauensw\u00fcrdig"},
      {Kind::other, "The page could not be loaded", "Die Seite konnte nicht geladen werden"},
      // A cancelled load shows no page; asked anyway, it reads as any other failure.
      {Kind::cancelled, "The page could not be loaded", "Die Seite konnte nicht geladen werden"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failure_texts(c.kind, kAddress, UiLanguage::english).headline, c.english);
    EXPECT_EQ(failure_texts(c.kind, kAddress, UiLanguage::german).headline, c.german);
  }
}

TEST(FailureTexts, EveryExplanationNamesTheAddressAndTheHostWhereAServerIsMeant) {
  for (UiLanguage language : kLanguages) {
    std::set<std::string> explanations;
    for (Kind kind : kShownKinds) {
      const FailureTexts texts = failure_texts(kind, kAddress, language);
      EXPECT_NE(texts.explanation.find(kAddress), std::string::npos) << texts.explanation;
      EXPECT_FALSE(texts.advice.empty());
      explanations.insert(texts.explanation);
      if (kind == Kind::name_not_resolved || kind == Kind::connection_refused ||
          kind == Kind::timed_out || kind == Kind::certificate_untrusted) {
        // The host alone, without the port or the path, names the server.
        EXPECT_NE(texts.explanation.find(" ops.example.org "), std::string::npos)
            << texts.explanation;
      }
    }
    EXPECT_EQ(explanations.size(), std::size(kShownKinds)) << "one explanation per kind";
  }
}

TEST(FailureTexts, AnUntrustedCertificateSendsTheUserToTheirItNotAroundTheCheck) {
  const std::string english =
      failure_texts(Kind::certificate_untrusted, kAddress, UiLanguage::english).advice;
  EXPECT_NE(english.find("IT department must install your organisation's certificate authority"),
            std::string::npos);
  EXPECT_NE(english.find("system's trust store"), std::string::npos);
  const std::string german =
      failure_texts(Kind::certificate_untrusted, kAddress, UiLanguage::german).advice;
  EXPECT_NE(german.find("IT muss die Zertifizierungsstelle Ihrer Organisation"), std::string::npos);
  EXPECT_NE(german.find("Zertifikatsspeicher des Systems"), std::string::npos);
}

TEST(FailureTexts, TheHostOfAnAddress) {
  const struct {
    std::string_view address;
    std::string_view host;
  } cases[] = {
      {"https://ops.example.org/x", "ops.example.org"},
      {"https://OPS.Example.org:8443/", "ops.example.org"},
      {"http://127.0.0.1:8080/", "127.0.0.1"},
      {"http://[::1]/", "[::1]"},
      {"https://b\xC3\xBC"
       "cher.example/",
       "xn--bcher-kva.example"},
      // No host to name: the address stands for itself.
      {"about:blank", "about:blank"},
      {"not an address", "not an address"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(host_of_address(c.address), c.host) << c.address;
}

TEST(FailureTexts, TheRetryNoticeNamesTheTimeAndTheNetworkOnlyWhereItCanBeTheCause) {
  const ClockTime at{14, 3, 7};
  const struct {
    Kind kind;
    std::string_view english;
    std::string_view german;
  } cases[] = {
      {Kind::no_network,
       "The client tries again by itself at 14:03:07, and at once when the network is back.",
       "Der Client versucht es um 14:03:07 Uhr von selbst noch einmal, und sofort, wenn das "
       "Netzwerk wieder da ist."},
      {Kind::name_not_resolved,
       "The client tries again by itself at 14:03:07, and at once when the network is back.",
       "Der Client versucht es um 14:03:07 Uhr von selbst noch einmal, und sofort, wenn das "
       "Netzwerk wieder da ist."},
      {Kind::timed_out,
       "The client tries again by itself at 14:03:07, and at once when the network is back.",
       "Der Client versucht es um 14:03:07 Uhr von selbst noch einmal, und sofort, wenn das "
       "Netzwerk wieder da ist."},
      {Kind::connection_refused, "The client tries again by itself at 14:03:07.",
       "Der Client versucht es um 14:03:07 Uhr von selbst noch einmal."},
      {Kind::other, "The client tries again by itself at 14:03:07.",
       "Der Client versucht es um 14:03:07 Uhr von selbst noch einmal."},
      {Kind::certificate_untrusted,
       "The client does not try again by itself: another try changes nothing. Press \u201cTry "
       "again\u201d once your IT department has fixed this.",
       "Der Client versucht es nicht von selbst noch einmal: Ein neuer Versuch \u00e4ndert "
       "nichts daran. Klicken Sie auf \u201eErneut versuchen\u201c, sobald Ihre IT den Fehler "
       "behoben hat."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(retry_notice(c.kind, at, UiLanguage::english), c.english) << static_cast<int>(c.kind);
    EXPECT_EQ(retry_notice(c.kind, at, UiLanguage::german), c.german) << static_cast<int>(c.kind);
  }
  EXPECT_EQ(clock_text({0, 0, 0}), "00:00:00");
  EXPECT_EQ(clock_text({23, 59, 59}), "23:59:59");
  EXPECT_EQ(clock_text({9, 5, 30}), "09:05:30");
}

TEST(FailureTexts, AnUnknownNameSendsTheUserToItForTheConfiguredAddress) {
  // There is nowhere in the client to type an address: only IT can change it.
  const std::string english =
      failure_texts(Kind::name_not_resolved, kAddress, UiLanguage::english).advice;
  EXPECT_NE(english.find("ask your IT department to check the address the client is set up with"),
            std::string::npos)
      << english;
  EXPECT_EQ(english.find("mistyped"), std::string::npos) << english;
  const std::string german =
      failure_texts(Kind::name_not_resolved, kAddress, UiLanguage::german).advice;
  EXPECT_NE(german.find("bitten Sie Ihre IT, die Adresse zu pr\u00fcfen, mit der der Client "
                        "eingerichtet ist"),
            std::string::npos)
      << german;
}

TEST(FailureTexts, EngineCode) {
  EXPECT_EQ(engine_code_line("WebKitNetworkError 399", UiLanguage::english),
            "Engine error code: WebKitNetworkError 399");
  EXPECT_EQ(engine_code_line("COREWEBVIEW2_WEB_ERROR_STATUS 13", UiLanguage::german),
            "Fehlercode der Engine: COREWEBVIEW2_WEB_ERROR_STATUS 13");
  EXPECT_EQ(engine_code_line("", UiLanguage::english), "");
}

TEST(FailureTexts, OnlyACancelledLoadShowsNoPage) {
  for (Kind kind : kShownKinds)
    EXPECT_TRUE(shows_failure_page(kind)) << static_cast<int>(kind);
  EXPECT_FALSE(shows_failure_page(Kind::cancelled));
}

}  // namespace
}  // namespace shell
