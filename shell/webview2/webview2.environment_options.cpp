#include "webview2/webview2.environment_options.hpp"

#include "webview2/webview2.com_ptr.hpp"

namespace shell::webview2 {
namespace {

HRESULT copy_out(const std::wstring& text, LPWSTR* value) {
  if (value == nullptr)
    return E_POINTER;
  *value = co_task_copy(text);
  return *value != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT copy_in(LPCWSTR value, std::wstring& text) {
  text = value != nullptr ? value : L"";
  return S_OK;
}

}  // namespace

HRESULT EnvironmentOptions::get_AdditionalBrowserArguments(LPWSTR* value) {
  return copy_out(additional_browser_arguments_, value);
}
HRESULT EnvironmentOptions::put_AdditionalBrowserArguments(LPCWSTR value) {
  return copy_in(value, additional_browser_arguments_);
}
HRESULT EnvironmentOptions::get_Language(LPWSTR* value) {
  return copy_out(language_, value);
}
HRESULT EnvironmentOptions::put_Language(LPCWSTR value) {
  return copy_in(value, language_);
}
HRESULT EnvironmentOptions::get_TargetCompatibleBrowserVersion(LPWSTR* value) {
  return copy_out(target_version_, value);
}
HRESULT EnvironmentOptions::put_TargetCompatibleBrowserVersion(LPCWSTR value) {
  // An empty version would make the runtime refuse the environment; keep ours then.
  if (value == nullptr || *value == L'\0')
    return E_INVALIDARG;
  return copy_in(value, target_version_);
}
HRESULT EnvironmentOptions::get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) {
  if (allow == nullptr)
    return E_POINTER;
  *allow = allow_single_sign_on_;
  return S_OK;
}
HRESULT EnvironmentOptions::put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) {
  allow_single_sign_on_ = allow;
  return S_OK;
}

}  // namespace shell::webview2
