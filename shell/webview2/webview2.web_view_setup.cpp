#include "webview2/webview2.web_view_setup.hpp"

#include <iterator>
#include <string>
#include <utility>

#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.page_script.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

using ScriptAdded = Callback<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
                             IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
                             HRESULT, LPCWSTR>;

}  // namespace

Error step_failed(const std::string& step, HRESULT result) {
  return Error{ErrorKind::runtime, step + " failed: " + win32::hresult_text(result)};
}

std::string view_source(ICoreWebView2* webview) {
  CoTaskString source;
  if (webview == nullptr || FAILED(webview->get_Source(source.put())))
    return {};
  return win32::from_wide_lossy(source.value());
}

std::expected<void, Error> apply_settings(ICoreWebView2* webview) {
  ComPtr<ICoreWebView2Settings> settings;
  HRESULT result = webview->get_Settings(settings.put());
  if (FAILED(result) || !settings)
    return std::unexpected(
        step_failed("reading the web view's settings", FAILED(result) ? result : E_POINTER));
  const std::pair<const char*, HRESULT (STDMETHODCALLTYPE ICoreWebView2Settings::*)(BOOL)>
      choices[] = {
          {"turning host objects off", &ICoreWebView2Settings::put_AreHostObjectsAllowed},
          {"turning web messages on", &ICoreWebView2Settings::put_IsWebMessageEnabled},
          // The pages' dialogs are ours (webview2.script_dialogs): the runtime reports them,
          // the beforeunload question of a close among them.
          {"turning the default script dialogs off",
           &ICoreWebView2Settings::put_AreDefaultScriptDialogsEnabled},
          {"turning the status bar off", &ICoreWebView2Settings::put_IsStatusBarEnabled},
          {"turning developer tools off", &ICoreWebView2Settings::put_AreDevToolsEnabled},
          {"turning the engine's error page off",
           &ICoreWebView2Settings::put_IsBuiltInErrorPageEnabled},
      };
  const BOOL values[] = {FALSE, TRUE, FALSE, FALSE, FALSE, FALSE};
  for (std::size_t i = 0; i < std::size(choices); ++i) {
    result = (settings.get()->*choices[i].second)(values[i]);
    if (FAILED(result))
      return std::unexpected(step_failed(choices[i].first, result));
  }
  return {};
}

std::expected<void, Error> add_request_function(ICoreWebView2* webview,
                                                std::function<void(HRESULT)> done) {
  auto handler =
      ComPtr<ScriptAdded>::adopt(new ScriptAdded([done = std::move(done)](HRESULT result, LPCWSTR) {
        if (done)
          done(result);
        return S_OK;
      }));
  const std::wstring script = win32::to_wide(request_function_script()).value_or(L"");
  if (const HRESULT result =
          webview->AddScriptToExecuteOnDocumentCreated(script.c_str(), handler.get());
      FAILED(result))
    return std::unexpected(step_failed("adding the page request function", result));
  return {};
}

}  // namespace shell::webview2
