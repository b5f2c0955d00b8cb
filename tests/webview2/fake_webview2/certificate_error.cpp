#include "certificate_error.hpp"

#include "com_strings.hpp"
#include "json_lines_log.hpp"

namespace fake_webview2 {

HRESULT Certificate::get_Subject(LPWSTR* value) {
  return hand_out(subject_, value);
}
HRESULT Certificate::get_Issuer(LPWSTR* value) {
  return hand_out(issuer_, value);
}
HRESULT Certificate::get_ValidFrom(double*) {
  return unsupported("ICoreWebView2Certificate::get_ValidFrom");
}
// "The valid date and time for the certificate as the number of seconds since the UNIX epoch"
// (ICoreWebView2Certificate::get_ValidTo).
HRESULT Certificate::get_ValidTo(double* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = valid_to_;
  return S_OK;
}
HRESULT Certificate::get_DerEncodedSerialNumber(LPWSTR*) {
  return unsupported("ICoreWebView2Certificate::get_DerEncodedSerialNumber");
}
HRESULT Certificate::get_DisplayName(LPWSTR*) {
  return unsupported("ICoreWebView2Certificate::get_DisplayName");
}
HRESULT Certificate::ToPemEncoding(LPWSTR* pem_encoded_data) {
  return hand_out(pem_, pem_encoded_data);
}
HRESULT Certificate::get_PemEncodedIssuerCertificateChain(ICoreWebView2StringCollection**) {
  return unsupported("ICoreWebView2Certificate::get_PemEncodedIssuerCertificateChain");
}

HRESULT ServerCertificateErrorDetectedEventArgs::get_ErrorStatus(
    COREWEBVIEW2_WEB_ERROR_STATUS* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = static_cast<COREWEBVIEW2_WEB_ERROR_STATUS>(status_);
  return S_OK;
}
HRESULT ServerCertificateErrorDetectedEventArgs::get_RequestUri(LPWSTR* value) {
  return hand_out(request_uri_, value);
}
HRESULT ServerCertificateErrorDetectedEventArgs::get_ServerCertificate(
    ICoreWebView2Certificate** value) {
  return certificate_.hand_out(value);
}
HRESULT ServerCertificateErrorDetectedEventArgs::get_Action(
    COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = static_cast<COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION>(action_);
  return S_OK;
}
HRESULT ServerCertificateErrorDetectedEventArgs::put_Action(
    COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION value) {
  Record("server_certificate_error_action").number("action", value).write();
  action_ = value;
  ever_always_allowed_ =
      ever_always_allowed_ || value == COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW;
  return S_OK;
}
HRESULT ServerCertificateErrorDetectedEventArgs::GetDeferral(ICoreWebView2Deferral**) {
  return unsupported("ICoreWebView2ServerCertificateErrorDetectedEventArgs::GetDeferral");
}

}  // namespace fake_webview2
