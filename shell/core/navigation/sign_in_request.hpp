// Sign-in requests to an identity provider of another site. A user's link to another site
// belongs in the browser, except the standard requests that send the user to sign in and bring
// the answer back to the installation: those must run in the window, or the session ends up in
// the browser's cookie jar instead of the client's.
#pragma once

#include <string_view>

#include "url/url.hpp"

namespace shell {

enum class SignInProtocol {
  none,
  // OAuth 2.0 / OpenID Connect authorization request: `response_type` and `client_id`, with a
  // `redirect_uri` on the installation's site.
  oauth,
  // SAML 2.0 HTTP-Redirect binding: a `SAMLRequest` or `SAMLResponse`, sent from a page of the
  // installation (the message names its return address only inside its compressed XML, so the
  // page that sends it stands for it).
  saml,
  // WS-Federation sign-in or sign-out: `wa=wsignin1.0` or `wa=wsignout1.0` with a `wreply` on
  // the installation's site.
  ws_federation,
  // OpenID Connect sign-out at the provider (RP-Initiated Logout): a `post_logout_redirect_uri`
  // on the installation's site, with the `id_token_hint` or `client_id` that names the client.
  // A sign-out must end the provider's session in the client, where the sign-in made it: in
  // the browser it would end nothing of the client's, and the next sign-in would go through
  // without a password.
  oidc_sign_out,
};

// Which sign-in request `target` is, if any. Only the query counts (a fragment never reaches
// the provider), each parameter given once; a target with user information is none (that is
// how look-alike links hide the real host). `from_installation`: the link is on a document of
// the installation's own site.
SignInProtocol recognise_sign_in(const url::Url& installation, const url::Url& target,
                                 bool from_installation);

std::string_view to_string(SignInProtocol protocol);

}  // namespace shell
