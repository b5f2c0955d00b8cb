// The sign-in requests that keep a user's link to an identity provider in the window, and the
// look-alikes that must not.
#include "core/navigation/sign_in_request.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/navigation/form_parameters.hpp"

namespace shell {
namespace {

using Protocol = SignInProtocol;

constexpr std::string_view kBack = "https%3A%2F%2Fops.example.org%2Fauth%2Fcallback";

std::string oauth(std::string_view extra) {
  return "https://login.idp.example/authorize?response_type=code&client_id=ops&scope=openid" +
         std::string(extra);
}

TEST(SignInRequest, RecognisedByItsParametersAndWhereItsAnswerGoes) {
  struct Case {
    std::string url;
    bool from_installation;
    Protocol expected;
  };
  const Case cases[] = {
      // OAuth 2.0 / OpenID Connect: the answer must come back to the installation's site.
      {oauth("&redirect_uri=" + std::string(kBack)), false, Protocol::oauth},
      {oauth("&redirect_uri=https://files.ops.example.org/cb"), true, Protocol::oauth},
      {"http://127.0.0.1:4000/auth?client_id=ops&response_type=id_token+token&redirect_uri=" +
           std::string(kBack),
       true, Protocol::oauth},
      {oauth("&redirect_uri=https%3A%2F%2Fevil.example%2Fcb"), true, Protocol::none},
      {oauth("&redirect_uri=https%3A%2F%2Fops.example.org.evil.example%2Fcb"), true,
       Protocol::none},
      {oauth("&redirect_uri=https%3A%2F%2Fops.example.org%40evil.example%2Fcb"), true,
       Protocol::none},
      {oauth("&redirect_uri=javascript:alert(1)//ops.example.org"), true, Protocol::none},
      {oauth(""), true, Protocol::none},
      {oauth("&redirect_uri=" + std::string(kBack) + "&redirect_uri=https://evil.example/"), true,
       Protocol::none},
      {"https://login.idp.example/authorize?client_id=ops&redirect_uri=" + std::string(kBack), true,
       Protocol::none},
      {"https://login.idp.example/authorize?response_type=code&client_id=&redirect_uri=" +
           std::string(kBack),
       true, Protocol::none},
      // Only the query reaches the provider; a fragment is the page's own.
      {"https://login.idp.example/authorize#response_type=code&client_id=ops&redirect_uri=" +
           std::string(kBack),
       true, Protocol::none},
      // A user name in front of the host is how look-alike links hide the real one.
      {"https://ops.example.org@login.idp.example/authorize?response_type=code&client_id=ops&"
       "redirect_uri=" +
           std::string(kBack),
       true, Protocol::none},
      {"ftp://login.idp.example/authorize?response_type=code&client_id=ops&redirect_uri=" +
           std::string(kBack),
       true, Protocol::none},
      // SAML 2.0's redirect binding, sent from the installation's own page.
      {"https://sso.idp.example/saml2?SAMLRequest=fZJBT4NAEIX%2FCtl7YYFW6aSQYBsT"
       "&RelayState=%2Ftickets",
       true, Protocol::saml},
      {"https://sso.idp.example/saml2?SAMLResponse=fZJBT4NAEIX%2FCtl7YYFW6aSQYBsT", true,
       Protocol::saml},
      {"https://sso.idp.example/saml2?SAMLRequest=fZJBT4NAEIX%2FCtl7YYFW6aSQYBsT", false,
       Protocol::none},
      {"https://sso.idp.example/saml2?SAMLRequest=", true, Protocol::none},
      {"https://sso.idp.example/saml2?SAMLRequest=a&SAMLResponse=b", true, Protocol::none},
      {"https://sso.idp.example/saml2?SAMLRequest=a&SAMLRequest=b", true, Protocol::none},
      // WS-Federation: the sign-in action with its answer on the installation's site.
      {"https://adfs.corp.example/adfs/ls/?wa=wsignin1.0&wtrealm=urn%3Aops&wreply=" +
           std::string(kBack),
       false, Protocol::ws_federation},
      // Signing out there too, so that it ends the session the sign-in made in the client.
      {"https://adfs.corp.example/adfs/ls/?wa=wsignout1.0&wreply=" + std::string(kBack), true,
       Protocol::ws_federation},
      {"https://adfs.corp.example/adfs/ls/?wa=wsignout1.0&wreply=https%3A%2F%2Fevil.example%2F",
       true, Protocol::none},
      {"https://adfs.corp.example/adfs/ls/?wa=wsignout1.0", true, Protocol::none},
      {"https://adfs.corp.example/adfs/ls/?wa=wsignoutcleanup1.0&wreply=" + std::string(kBack),
       true, Protocol::none},
      {"https://adfs.corp.example/adfs/ls/?wa=wsignin1.0&wreply=https%3A%2F%2Fevil.example%2F",
       true, Protocol::none},
      {"https://adfs.corp.example/adfs/ls/?wa=wsignin1.0&wtrealm=urn%3Aops", true, Protocol::none},
      // OpenID Connect sign-out at the provider, back to the installation.
      {"https://login.idp.example/session/end?client_id=ops&post_logout_redirect_uri=" +
           std::string(kBack),
       true, Protocol::oidc_sign_out},
      {"https://login.idp.example/logout?id_token_hint=eyJ.eyJ.sig&state=x&"
       "post_logout_redirect_uri=https://ops.example.org/",
       false, Protocol::oidc_sign_out},
      {"https://login.idp.example/session/end?client_id=ops&post_logout_redirect_uri="
       "https%3A%2F%2Fevil.example%2F",
       true, Protocol::none},
      {"https://login.idp.example/session/end?post_logout_redirect_uri=" + std::string(kBack), true,
       Protocol::none},
      {"https://login.idp.example/session/end?client_id=ops", true, Protocol::none},
      {"https://login.idp.example/session/end?client_id=ops&post_logout_redirect_uri=" +
           std::string(kBack) + "&post_logout_redirect_uri=https://evil.example/",
       true, Protocol::none},
      {"https://login.idp.example/session/end?client_id=ops#post_logout_redirect_uri=" +
           std::string(kBack),
       true, Protocol::none},
      // Any other link to another site.
      {"https://login.idp.example/help?lang=de", true, Protocol::none},
      {"https://login.idp.example/", true, Protocol::none},
  };
  const url::Url installation = *url::parse("https://ops.example.org/");
  for (const Case& c : cases) {
    auto target = url::parse(c.url);
    ASSERT_TRUE(target) << c.url;
    EXPECT_EQ(to_string(recognise_sign_in(installation, *target, c.from_installation)),
              to_string(c.expected))
        << c.url << " from the installation: " << c.from_installation;
  }
}

TEST(FormParameters, ReadAsAFormEncodesThem) {
  const FormParameters parsed = parse_form_parameters("a=1&&b=x+y%2Bz&c&=v&d=%zz&e=1=2&a=3");
  const FormParameters expected = {{"a", "1"},   {"b", "x y+z"}, {"c", ""}, {"", "v"},
                                   {"d", "%zz"}, {"e", "1=2"},   {"a", "3"}};
  EXPECT_EQ(parsed, expected);
  EXPECT_EQ(single_parameter(parsed, "a"), nullptr);
  ASSERT_NE(single_parameter(parsed, "b"), nullptr);
  EXPECT_EQ(*single_parameter(parsed, "b"), "x y+z");
  EXPECT_EQ(single_parameter(parsed, "missing"), nullptr);
  EXPECT_TRUE(parse_form_parameters("").empty());
}

}  // namespace
}  // namespace shell
