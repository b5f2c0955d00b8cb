// Server certificates on WebView2: ServerCertificateErrorDetected (ICoreWebView2_14, runtimes of
// SDK 1.0.1245.22 on) names the certificate of each request the runtime could not verify,
// before that request ends. For the document of a top-level navigation under way (the core's
// rule: the request's address is the navigation's current one, redirects included), the
// adapter records the issuer and the certificate's DER bytes under the navigation's id; the
// navigation's failed end (webview2.load_failures) puts them on the failure page. Errors of the
// page's resources and frames are passed over. The document's certificate is refused outright
// (CANCEL: by default the runtime shows its own error page for a document, with a way past the
// certificate); a resource's is refused by the runtime's default. Nothing here lets anyone
// accept a certificate.
//
// Older runtimes have no such event; their certificate failures say that the engine did not
// pass on the certificate's details.
#pragma once

#include <expected>
#include <optional>

#include "core/error.hpp"
#include "webview2/webview2.subscription.hpp"
#include "webview2/webview2.view_state.hpp"

namespace shell::webview2 {

// Nothing (and no error) when the runtime lacks ICoreWebView2_14. `recovery` must outlive the
// subscription.
std::expected<std::optional<Subscription>, Error> watch_certificate_errors(ViewState& recovery);

// A top-level navigation started (`redirected`: went on at a new address): what was recorded
// for earlier ones, or for the navigation's earlier hop, is stale.
void forget_certificates(ViewState& recovery, UINT64 id, bool redirected);

// The certificate recorded for the navigation `id`, taken out of the record.
std::optional<UntrustedCertificate> take_certificate(ViewState& recovery, UINT64 id);

}  // namespace shell::webview2
