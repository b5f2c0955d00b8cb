#include "webview2/webview2.certificate_errors.hpp"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/certificates/pem.hpp"
#include "core/load_failures/certificate_errors.hpp"
#include "core/load_failures/certificate_problems.hpp"
#include "webview2/webview2.com_object.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

using ErrorHandler =
    Callback<ICoreWebView2ServerCertificateErrorDetectedEventHandler,
             IID_ICoreWebView2ServerCertificateErrorDetectedEventHandler, ICoreWebView2*,
             ICoreWebView2ServerCertificateErrorDetectedEventArgs*>;

// The certificate as the runtime describes it: issuer, subject, end of validity, the DER bytes
// of its PEM, and the problem the event's status names. A PEM that does not decode leaves the
// bytes empty: the page then says the fingerprint is unknown. The runtime names no host names
// of the certificate; the subject stands for them.
UntrustedCertificate details_of(ICoreWebView2Certificate* certificate,
                                COREWEBVIEW2_WEB_ERROR_STATUS status) {
  UntrustedCertificate details;
  details.problems = certificate_problems_of_web_error_status(static_cast<int>(status));
  CoTaskString issuer;
  if (SUCCEEDED(certificate->get_Issuer(issuer.put())))
    details.issuer = win32::from_wide_lossy(issuer.value());
  CoTaskString subject;
  if (SUCCEEDED(certificate->get_Subject(subject.put())))
    details.subject = win32::from_wide_lossy(subject.value());
  double valid_to = 0;
  // Seconds since the UNIX epoch; a date the calendar cannot hold is left out.
  if (SUCCEEDED(certificate->get_ValidTo(&valid_to)) && valid_to > 0 && valid_to < 253402300800.0)
    details.not_after =
        std::chrono::sys_seconds{std::chrono::seconds{static_cast<long long>(valid_to)}};
  CoTaskString pem;
  if (SUCCEEDED(certificate->ToPemEncoding(pem.put()))) {
    if (auto der = der_from_pem(win32::from_wide_lossy(pem.value())))
      details.der = std::move(*der);
  }
  return details;
}

HRESULT on_error(ViewState& recovery, ICoreWebView2ServerCertificateErrorDetectedEventArgs* args) {
  CoTaskString uri;
  if (args == nullptr || FAILED(args->get_RequestUri(uri.put())))
    return S_OK;
  std::vector<NavigationUnderway> underway;
  underway.reserve(recovery.starting.size());
  for (const auto& [id, address] : recovery.starting)
    underway.push_back({id, address});
  const auto navigation =
      navigation_of_certificate_error(win32::from_wide_lossy(uri.value()), underway);
  if (!navigation)
    return S_OK;
  ComPtr<ICoreWebView2Certificate> certificate;
  if (FAILED(args->get_ServerCertificate(certificate.put())) || !certificate)
    return S_OK;
  COREWEBVIEW2_WEB_ERROR_STATUS status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
  if (FAILED(args->get_ErrorStatus(&status)))
    status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
  recovery.certificates[*navigation] = details_of(certificate.get(), status);
  // Refused outright: by default the runtime would show its own error page for a document,
  // which offers a way past the certificate. A resource's request is refused by default.
  args->put_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL);
  return S_OK;
}

}  // namespace

std::expected<std::optional<Subscription>, Error> watch_certificate_errors(ViewState& recovery) {
  auto newer = recovery.webview.query<ICoreWebView2_14>(IID_ICoreWebView2_14);
  if (!newer)
    return std::optional<Subscription>();
  ViewState* view = &recovery;
  auto handler = ComPtr<ErrorHandler>::adopt(new ErrorHandler(
      [view](ICoreWebView2*, ICoreWebView2ServerCertificateErrorDetectedEventArgs* args) {
        return on_error(*view, args);
      }));
  auto subscription =
      Subscription::add(newer.get(), &ICoreWebView2_14::add_ServerCertificateErrorDetected,
                        &ICoreWebView2_14::remove_ServerCertificateErrorDetected, handler);
  if (!subscription)
    return std::unexpected(
        Error{ErrorKind::runtime, "cannot follow the web view's certificate errors: " +
                                      win32::hresult_text(subscription.error())});
  return std::optional<Subscription>(std::move(*subscription));
}

void forget_certificates(ViewState& recovery, UINT64 id, bool redirected) {
  if (redirected)
    recovery.certificates.erase(id);
  else
    recovery.certificates.clear();
}

std::optional<UntrustedCertificate> take_certificate(ViewState& recovery, UINT64 id) {
  const auto found = recovery.certificates.find(id);
  if (found == recovery.certificates.end())
    return std::nullopt;
  UntrustedCertificate certificate = std::move(found->second);
  recovery.certificates.erase(found);
  return certificate;
}

}  // namespace shell::webview2
