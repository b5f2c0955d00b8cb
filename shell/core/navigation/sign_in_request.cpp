#include "core/navigation/sign_in_request.hpp"

#include "core/navigation/form_parameters.hpp"
#include "core/navigation/navigation_policy.hpp"

namespace shell {
namespace {

bool present(const std::string* value) {
  return value != nullptr && !value->empty();
}

// A return address named by the request that lies on the installation's site.
bool returns_to_installation(const url::Url& installation, const std::string* address) {
  if (!present(address))
    return false;
  auto parsed = url::parse(*address);
  return parsed && is_own_site(installation, *parsed);
}

}  // namespace

SignInProtocol recognise_sign_in(const url::Url& installation, const url::Url& target,
                                 bool from_installation) {
  if ((target.scheme != "https" && target.scheme != "http") || !target.username.empty() ||
      !target.password.empty() || !target.query)
    return SignInProtocol::none;
  const FormParameters parameters = parse_form_parameters(*target.query);
  // RFC 6749 4.1.1 and 4.2.1, OpenID Connect Core 3.1.2.1.
  if (present(single_parameter(parameters, "response_type")) &&
      present(single_parameter(parameters, "client_id")) &&
      returns_to_installation(installation, single_parameter(parameters, "redirect_uri")))
    return SignInProtocol::oauth;
  // OpenID Connect RP-Initiated Logout 1.0, 2: where the provider sends the user after signing
  // out, and the client it is for.
  if (returns_to_installation(installation,
                              single_parameter(parameters, "post_logout_redirect_uri")) &&
      (present(single_parameter(parameters, "id_token_hint")) ||
       present(single_parameter(parameters, "client_id"))))
    return SignInProtocol::oidc_sign_out;
  // WS-Federation 1.2, 13.2.1 and 13.2.4: the sign-in and sign-out messages and where their
  // answer goes.
  const std::string* action = single_parameter(parameters, "wa");
  if (action != nullptr && (*action == "wsignin1.0" || *action == "wsignout1.0") &&
      returns_to_installation(installation, single_parameter(parameters, "wreply")))
    return SignInProtocol::ws_federation;
  // SAML 2.0 Bindings 3.4.4: one message per request, a request or a response.
  const bool request = present(single_parameter(parameters, "SAMLRequest"));
  const bool response = present(single_parameter(parameters, "SAMLResponse"));
  if (from_installation && request != response)
    return SignInProtocol::saml;
  return SignInProtocol::none;
}

std::string_view to_string(SignInProtocol protocol) {
  switch (protocol) {
    case SignInProtocol::none:
      return "none";
    case SignInProtocol::oauth:
      return "oauth";
    case SignInProtocol::saml:
      return "saml";
    case SignInProtocol::ws_federation:
      return "ws_federation";
    case SignInProtocol::oidc_sign_out:
      return "oidc_sign_out";
  }
  return "none";
}

}  // namespace shell
