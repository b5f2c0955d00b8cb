// The args of one ServerCertificateErrorDetected event (ICoreWebView2_14) and the certificate
// they name: the request's address, the status and the certificate's PEM, issuer, subject and
// end of validity as the play file gave them, and the action the client's handlers left. Whether a
// handler ever chose ALWAYS_ALLOW is kept too, even if another one changed it back.
#pragma once

#include <string>

#include "com_object.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

class Certificate final : public ComObject<Certificate, ICoreWebView2Certificate> {
 public:
  static constexpr const char* kName = "Certificate";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2Certificate};

  Certificate(std::wstring pem, std::wstring issuer, std::wstring subject, double valid_to)
      : pem_(std::move(pem)),
        issuer_(std::move(issuer)),
        subject_(std::move(subject)),
        valid_to_(valid_to) {}

  HRESULT STDMETHODCALLTYPE get_Subject(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_Issuer(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_ValidFrom(double* value) override;
  HRESULT STDMETHODCALLTYPE get_ValidTo(double* value) override;
  HRESULT STDMETHODCALLTYPE get_DerEncodedSerialNumber(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_DisplayName(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE ToPemEncoding(LPWSTR* pem_encoded_data) override;
  HRESULT STDMETHODCALLTYPE
  get_PemEncodedIssuerCertificateChain(ICoreWebView2StringCollection** value) override;

 private:
  std::wstring pem_;
  std::wstring issuer_;
  std::wstring subject_;
  double valid_to_;
};

class ServerCertificateErrorDetectedEventArgs final
    : public ComObject<ServerCertificateErrorDetectedEventArgs,
                       ICoreWebView2ServerCertificateErrorDetectedEventArgs> {
 public:
  static constexpr const char* kName = "ServerCertificateErrorDetectedEventArgs";
  static constexpr const IID* kInterfaces[] = {
      &IID_ICoreWebView2ServerCertificateErrorDetectedEventArgs};

  ServerCertificateErrorDetectedEventArgs(int status, std::wstring request_uri,
                                          Certificate* certificate)
      : status_(status), request_uri_(std::move(request_uri)), certificate_(certificate) {}

  HRESULT STDMETHODCALLTYPE get_ErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* value) override;
  HRESULT STDMETHODCALLTYPE get_RequestUri(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_ServerCertificate(ICoreWebView2Certificate** value) override;
  HRESULT STDMETHODCALLTYPE
  get_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION* value) override;
  HRESULT STDMETHODCALLTYPE put_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION value) override;
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override;

  int action() const { return action_; }
  bool ever_always_allowed() const { return ever_always_allowed_; }

 private:
  int status_;
  std::wstring request_uri_;
  Ref<Certificate> certificate_;
  int action_ = COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT;
  bool ever_always_allowed_ = false;
};

}  // namespace fake_webview2
