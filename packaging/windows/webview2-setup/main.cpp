// The installers' WebView2 step: when the client would find no WebView2 runtime, download
// Microsoft's evergreen bootstrapper, run it silently only once its Authenticode signature and
// signer are checked, and tell the user in plain words when the runtime is still missing.
//
// The outcome is one line on standard output and the exit code (outcome.hpp); without --quiet a
// failure is also shown in a message box. The installers carry this program and run it after
// the client's files are in place; a failure here never stops the installation.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "outcome.hpp"
#include "settings.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.wide_text.hpp"
#include "windows.bootstrapper.hpp"
#include "windows.download.hpp"
#include "windows.private_folder.hpp"
#include "windows.runtime_check.hpp"
#include "windows.signature.hpp"

namespace {

using namespace qiro::webview2_setup;
using shell::win32::from_wide_lossy;
using shell::win32::os_error_text;

constexpr wchar_t kBootstrapperName[] = L"MicrosoftEdgeWebview2Setup.exe";

struct CloseFile {
  void operator()(HANDLE file) const { CloseHandle(file); }
};
using File = std::unique_ptr<void, CloseFile>;

File open_file(const std::wstring& path, DWORD access, DWORD share, DWORD disposition) {
  HANDLE file = CreateFileW(path.c_str(), access, share, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  return File(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

Outcome fail(Ending ending, std::string detail) {
  return Outcome{ending, std::move(detail)};
}

// Downloads the bootstrapper, checks it and runs it. The file stays open for reading, and shut
// for writing by anyone, from the check until the bootstrapper has ended.
Outcome install_runtime(const Settings& settings, const std::string& client) {
  auto folder = make_private_folder();
  if (!folder) {
    return fail(Ending::download_failed, folder.error());
  }
  const std::wstring path = folder->path + L"\\" + kBootstrapperName;
  {
    File written = open_file(path, GENERIC_WRITE, 0, CREATE_NEW);
    if (!written) {
      return fail(Ending::download_failed,
                  "the download could not be saved (" + os_error_text(GetLastError()) + ")");
    }
    if (auto done = download(settings.download_address, written.get()); !done) {
      return fail(Ending::download_failed, done.error());
    }
  }
  File held = open_file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (!held) {
    return fail(Ending::download_failed,
                "the download could not be opened (" + os_error_text(GetLastError()) + ")");
  }
  if (auto trusted = check_signature(held.get(), path, settings.signer); !trusted) {
    return fail(trusted.error().ending, trusted.error().detail);
  }
  const auto code = run_bootstrapper(path, folder->path);
  if (!code) {
    return fail(Ending::setup_failed, code.error());
  }
  if (*code != 0) {
    return fail(Ending::setup_failed, "it ended with exit code " + std::to_string(*code));
  }
  if (const auto found = find_client_runtime(client)) {
    return Outcome{Ending::installed, found->version};
  }
  return fail(Ending::still_missing, {});
}

Outcome run_step(const std::vector<std::string>& arguments, Settings& settings) {
  auto parsed = parse_arguments(arguments);
  if (!parsed) {
    return fail(Ending::bad_arguments, parsed.error());
  }
  settings = std::move(*parsed);
  const std::string client = settings.client.value_or(beside_this_program(kClientExecutable));
  if (const auto found = find_client_runtime(client)) {
    return Outcome{Ending::present, found->version};
  }
  return install_runtime(settings, client);
}

std::vector<std::string> command_line_arguments() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; words != nullptr && i < count; ++i) {
    arguments.push_back(from_wide_lossy(words[i]));
  }
  LocalFree(words);
  return arguments;
}

}  // namespace

int main() {
  Settings settings;
  settings.quiet = true;  // until the arguments say otherwise, nothing may wait for the user
  const Outcome outcome = run_step(command_line_arguments(), settings);
  const std::string text = message(outcome);
  std::fputs((text + "\n").c_str(), stdout);
  std::fflush(stdout);
  if (!settings.quiet && needs_attention(outcome.ending)) {
    const std::wstring wide = shell::win32::to_wide(text).value_or(L"");
    MessageBoxW(nullptr, wide.c_str(), L"QIRO ops setup",
                MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
  }
  return exit_code(outcome.ending);
}
