// Stands in for Microsoft's WebView2 bootstrapper in the installer tests (the tests sign it with
// certificates of their own). It appends its command line to the file named by
// QIRO_TEST_BOOTSTRAPPER_LOG and, when QIRO_TEST_BOOTSTRAPPER_EXIT is unset or 0, "installs" a
// runtime for the user the way the real one records it (EdgeUpdate's "pv" value and the
// runtime's two files), so that the client's runtime check finds it afterwards. Its exit code is
// QIRO_TEST_BOOTSTRAPPER_EXIT, 0 by default.
#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::wstring variable(const wchar_t* name) {
  wchar_t value[1024] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, 1024);
  return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

// One line of UTF-8 per run.
void record(const std::wstring& log) {
  const wchar_t* line = GetCommandLineW();
  const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line, -1, text.data(), size, nullptr, nullptr);
  text.back() = '\n';
  FILE* file = _wfopen(log.c_str(), L"ab");
  if (file != nullptr) {
    std::fputs(text.c_str(), file);
    std::fclose(file);
  }
}

void touch(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, "MZ", 2, &written, nullptr);
    CloseHandle(file);
  }
}

void install_fake_runtime() {
  constexpr wchar_t kVersion[] = L"120.0.2210.91";
  PWSTR local = nullptr;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local))) {
    return;
  }
  const std::wstring folder =
      std::wstring(local) + L"\\Microsoft\\EdgeWebView\\Application\\" + kVersion;
  CoTaskMemFree(local);
  SHCreateDirectoryExW(nullptr, (folder + L"\\EBWebView\\x64").c_str(), nullptr);
  touch(folder + L"\\msedgewebview2.exe");
  touch(folder + L"\\EBWebView\\x64\\EmbeddedBrowserWebView.dll");
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER,
                      L"Software\\Microsoft\\EdgeUpdate\\Clients\\"
                      L"{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}",
                      0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
    RegSetValueExW(key, L"pv", 0, REG_SZ, reinterpret_cast<const BYTE*>(kVersion), sizeof kVersion);
    RegCloseKey(key);
  }
}

}  // namespace

int main() {
  const std::wstring log = variable(L"QIRO_TEST_BOOTSTRAPPER_LOG");
  if (!log.empty()) {
    record(log);
  }
  const int code = std::wcstol(variable(L"QIRO_TEST_BOOTSTRAPPER_EXIT").c_str(), nullptr, 10);
  if (code == 0) {
    install_fake_runtime();
  }
  return code;
}
