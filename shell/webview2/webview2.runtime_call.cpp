#include "webview2/webview2.runtime_call.hpp"

#include <windows.h>

#include <string>

#include "webview2/webview2.web_view_setup.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.proc_address.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

std::wstring library_path(const std::wstring& runtime_folder) {
  std::wstring path = runtime_folder;
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
    path += L'\\';
  return path + kRuntimeClientLibrary;
}

}  // namespace

std::expected<void, Error> start_environment_creation(
    const win32::EngineOptions& options, IUnknown* environment_options,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
  const std::wstring path = library_path(options.runtime_folder);
  const std::string shown = win32::from_wide_lossy(path);
  // The library's own dependencies are found beside it, not in our folder.
  HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library == nullptr) {
    return std::unexpected(Error{ErrorKind::runtime, "cannot load the WebView2 runtime library " +
                                                         shown + ": " +
                                                         win32::os_error_text(GetLastError())});
  }
  const auto create = win32::find_export<CreateWebViewEnvironmentWithOptionsInternalFn>(
      library, "CreateWebViewEnvironmentWithOptionsInternal");
  if (create == nullptr) {
    return std::unexpected(
        Error{ErrorKind::runtime, "the WebView2 runtime library " + shown +
                                      " has no CreateWebViewEnvironmentWithOptionsInternal"});
  }
  const int runtime_type =
      options.runtime_folder_given ? kRuntimeTypeFixedFolder : kRuntimeTypeInstalled;
  // No folder leaves the runtime's own default place.
  const wchar_t* user_data_folder =
      options.user_data_folder.empty() ? nullptr : options.user_data_folder.c_str();
  const HRESULT result = create(TRUE, runtime_type, user_data_folder, environment_options, handler);
  if (FAILED(result))
    return std::unexpected(step_failed("creating the WebView2 environment", result));
  return {};
}

}  // namespace shell::webview2
