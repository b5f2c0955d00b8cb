// The options object the runtime reads while it creates the environment.
#pragma once

#include <string>

#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_object.hpp"

namespace shell::webview2 {

class EnvironmentOptions final
    : public ComObject<ICoreWebView2EnvironmentOptions, IID_ICoreWebView2EnvironmentOptions> {
 public:
  // The target version is never empty: the runtime refuses to create an environment for a
  // caller that names none. Single sign-on with the system's primary account stays off, so no
  // account of the user's is offered to the installation without a sign-in of its own.
  EnvironmentOptions(std::wstring additional_browser_arguments, std::wstring language)
      : additional_browser_arguments_(std::move(additional_browser_arguments)),
        language_(std::move(language)) {}

  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override;
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) override;

 private:
  std::wstring additional_browser_arguments_;
  std::wstring language_;
  std::wstring target_version_ = kSdkBrowserVersion;
  BOOL allow_single_sign_on_ = FALSE;
};

}  // namespace shell::webview2
