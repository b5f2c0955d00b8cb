// The bar above pages that are not the installation's: when it shows and what it says.
#include "core/navigation/scope_bar.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

constexpr std::string_view kLocal = "http://qiro.localhost";

TEST(ScopeBar, ShownOnlyForWebPagesOutsideTheInstallationsSite) {
  struct Case {
    std::string_view document;
    std::optional<std::string_view> origin;  // none: no bar
  };
  const Case cases[] = {
      {"https://ops.example.org/tickets?id=4", std::nullopt},
      {"https://files.ops.example.org/a", std::nullopt},
      {"http://ops.example.org/plain", std::nullopt},
      {"http://qiro.localhost/index.html", std::nullopt},
      {"about:blank", std::nullopt},
      {"data:text/html,x", std::nullopt},
      {"", std::nullopt},
      {"not a url", std::nullopt},
      {"https://login.idp.example/authorize?client_id=ops", "https://login.idp.example"},
      {"https://login.idp.example:8443/", "https://login.idp.example:8443"},
      {"http://127.0.0.1:4000/interaction/x", "http://127.0.0.1:4000"},
      {"https://ops.example.org.evil.example/", "https://ops.example.org.evil.example"},
      {"https://ops.example.org@evil.example/", "https://evil.example"},
  };
  const url::Url installation = *url::parse("https://ops.example.org/");
  for (const Case& c : cases) {
    const auto bar = scope_bar(installation, kLocal, c.document, "QIRO ops", UiLanguage::english);
    EXPECT_EQ(bar ? std::optional<std::string_view>(bar->origin) : std::nullopt, c.origin)
        << c.document;
  }
}

TEST(ScopeBar, SaysWhoseAndHowSecureInTheUsersLanguage) {
  const url::Url installation = *url::parse("https://ops.example.org/start");
  EXPECT_EQ(scope_bar(installation, kLocal, "https://login.idp.example/x", "QIRO ops",
                      UiLanguage::english),
            (ScopeBar{"https://login.idp.example", true,
                      "https://login.idp.example \u2014 secure connection", "Back to QIRO ops",
                      "https://ops.example.org/start"}));
  EXPECT_EQ(
      scope_bar(installation, kLocal, "http://login.idp.example/x", "QIRO ops", UiLanguage::german),
      (ScopeBar{"http://login.idp.example", false,
                "http://login.idp.example \u2014 Verbindung nicht sicher",
                "Zur\u00fcck zu QIRO ops", "https://ops.example.org/start"}));
}

}  // namespace
}  // namespace shell
