#include "windows.bootstrapper.hpp"

#include <windows.h>

#include "settings.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.wide_text.hpp"

namespace qiro::webview2_setup {

std::expected<unsigned long, std::string> run_bootstrapper(const std::wstring& path,
                                                           const std::wstring& folder) {
  std::wstring command =
      L"\"" + path + L"\" " + shell::win32::to_wide(kBootstrapperArguments).value_or(L"");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    return std::unexpected("it could not be started (" +
                           shell::win32::os_error_text(GetLastError()) + ")");
  }
  CloseHandle(process.hThread);
  const DWORD waited = WaitForSingleObject(process.hProcess, kBootstrapperTimeoutMs);
  DWORD code = 0;
  const bool ended = waited == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  if (!ended) {
    return std::unexpected("it did not finish within " +
                           std::to_string(kBootstrapperTimeoutMs / 60'000) + " minutes");
  }
  return code;
}

}  // namespace qiro::webview2_setup
