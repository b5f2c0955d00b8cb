// Runs one piece of the Windows backend inside Windows (Wine) and prints what it saw, one
// "key value" line per fact, for the Python tests of this folder.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "win32/webview2.runtime_loader.hpp"
#include "win32/win32.dpi_awareness.hpp"
#include "win32/win32.runtime_missing_dialog.hpp"
#include "win32/win32.window_icon.hpp"
#include "win32/windows.environment.hpp"
#include "win32/windows.known_folder.hpp"
#include "win32/windows.thread.hpp"
#include "win32/windows.user_languages.hpp"
#include "win32/windows.wide_text.hpp"

namespace {

using namespace shell;
using namespace shell::win32;

void line(const std::string& text) {
  std::fputs((text + "\n").c_str(), stdout);
  std::fflush(stdout);
}

int fail(const Error& error) {
  line("error " + error.description);
  return 1;
}

std::string utf8(const std::wstring& text) {
  return from_wide_lossy(text);
}

int probe_icon(const std::vector<std::wstring>& args) {
  HMODULE module = nullptr;
  if (!args.empty()) {
    module = LoadLibraryExW(args[0].c_str(), nullptr,
                            LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
      line("error cannot load " + utf8(args[0]));
      return 1;
    }
  }
  line("metric " + std::to_string(GetSystemMetrics(SM_CXICON)) + " " +
       std::to_string(GetSystemMetrics(SM_CYICON)));
  const auto icon = load_default_window_icon(module);
  if (!icon) {
    return fail(icon.error());
  }
  line("size " + std::to_string(icon->width) + " " + std::to_string(icon->height));
  std::string hex;
  for (const std::uint8_t byte : icon->rgba) {
    static constexpr char digits[] = "0123456789abcdef";
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  line("rgba " + hex);
  // A few pixels as RGBA: corners and the middle of each half.
  for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{icon->width - 1, 0u},
                             std::pair{icon->width / 4, icon->height / 2},
                             std::pair{icon->width * 3 / 4, icon->height / 2},
                             std::pair{icon->width - 1, icon->height - 1}}) {
    const std::size_t at = (std::size_t{y} * icon->width + x) * 4;
    line("pixel " + std::to_string(x) + " " + std::to_string(y) + " " +
         std::to_string(icon->rgba[at]) + " " + std::to_string(icon->rgba[at + 1]) + " " +
         std::to_string(icon->rgba[at + 2]) + " " + std::to_string(icon->rgba[at + 3]));
  }
  return 0;
}

int probe_thread(std::size_t reserve) {
  ULONG_PTR low = 0;
  ULONG_PTR high = 0;
  std::wstring name;
  auto done = run_on_worker_thread(reserve, "qiro context", [&] {
    using GetLimits = void(WINAPI*)(PULONG_PTR, PULONG_PTR);
    using GetDescription = HRESULT(WINAPI*)(HANDLE, PWSTR*);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (auto get_limits = reinterpret_cast<GetLimits>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "GetCurrentThreadStackLimits")))) {
      get_limits(&low, &high);
    }
    if (auto get_description = reinterpret_cast<GetDescription>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "GetThreadDescription")))) {
      PWSTR text = nullptr;
      if (SUCCEEDED(get_description(GetCurrentThread(), &text)) && text != nullptr) {
        name = text;
        LocalFree(text);
      }
    }
  });
  if (!done) {
    return fail(done.error());
  }
  line("reserve " + std::to_string(high - low));
  line("name " + utf8(name));
  return 0;
}

const char* dpi_call_name(DpiCall call) {
  switch (call) {
    case DpiCall::ok:
      return "ok";
    case DpiCall::already_set:
      return "already_set";
    case DpiCall::failed:
      return "failed";
  }
  return "?";
}

int probe_dpi() {
  const DpiOutcome outcome = declare_dpi_awareness();
  for (const DpiAttempt& attempt : outcome.attempts) {
    line("attempt " + std::to_string(static_cast<int>(attempt.setter)) + " " +
         dpi_call_name(attempt.result));
  }
  line(std::string("failed ") + (outcome.failed ? "1" : "0"));
  using GetAwareness = int(WINAPI*)(DPI_AWARENESS_CONTEXT);
  using GetContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
  HMODULE user = GetModuleHandleW(L"user32.dll");
  auto get_awareness = reinterpret_cast<GetAwareness>(
      reinterpret_cast<void*>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
  auto get_context = reinterpret_cast<GetContext>(
      reinterpret_cast<void*>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
  if (get_awareness != nullptr && get_context != nullptr) {
    line("awareness " + std::to_string(get_awareness(get_context())));
  }
  return 0;
}

// An argument stands for the process's application user model ID (Wine's shell32 keeps none).
int probe_runtime(const std::vector<std::wstring>& args) {
  const LoaderSettings settings = args.empty()
                                      ? read_loader_settings()
                                      : read_loader_settings(utf8(args[0]), executable_path());
  auto show = [](const char* name, const std::optional<std::string>& value) {
    line(std::string("setting ") + name + " " + (value ? "=" + *value : "-"));
  };
  show("browser_executable_folder", settings.browser_executable_folder);
  show("user_data_folder", settings.user_data_folder);
  show("release_channels", settings.release_channels);
  show("channel_search_kind", settings.channel_search_kind);
  show("release_channel_preference", settings.release_channel_preference);
  show("additional_browser_arguments", settings.additional_browser_arguments);
  const auto found = find_runtime(settings);
  if (!found) {
    return fail(found.error());
  }
  line("version " + found->version);
  line("folder " + found->folder);
  const auto version = available_browser_version();
  line("query " + (version ? *version : "error " + version.error().description));
  return 0;
}

int probe_env(const std::vector<std::wstring>& args) {
  if (args.empty()) {
    return 2;
  }
  const auto raw = read_environment_wide(args[0]);
  if (!raw) {
    line("absent");
  } else if (const auto text = from_wide(*raw)) {
    line("present " + *text);
  } else {
    line("not_unicode");
  }
  return 0;
}

// Starts args[1..] with the variable args[0] set to a value holding an unpaired surrogate
// (any variable of that name, in whatever case, is replaced), and returns its exit code. Such a
// value cannot come from a Unix environment, so it is made here.
int probe_spawn_surrogate(const std::vector<std::wstring>& args) {
  if (args.size() < 2) {
    return 2;
  }
  const std::wstring name = args[0];
  std::wstring block;
  wchar_t* current = GetEnvironmentStringsW();
  for (const wchar_t* entry = current; *entry != L'\0'; entry += wcslen(entry) + 1) {
    const std::wstring text(entry);
    const bool same_name =
        text.size() > name.size() && text[name.size()] == L'=' &&
        CompareStringOrdinal(text.c_str(), static_cast<int>(name.size()), name.c_str(),
                             static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
    if (!same_name) {
      block += text;
      block.push_back(L'\0');
    }
  }
  FreeEnvironmentStringsW(current);
  block += name + L"=https://";
  block.push_back(static_cast<wchar_t>(0xD800));
  block += L".example/";
  block.push_back(L'\0');
  block.push_back(L'\0');

  std::wstring command;
  for (std::size_t i = 1; i < args.size(); ++i) {
    command += (i > 1 ? L" \"" : L"\"") + args[i] + L"\"";
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(args[1].c_str(), command.data(), nullptr, nullptr, TRUE,
                      CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &process)) {
    line("error cannot start " + utf8(args[1]));
    return 1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

int probe_folder(const std::vector<std::wstring>& args) {
  const auto root = local_app_data_folder();
  if (!root) {
    return fail(root.error());
  }
  line("local " + utf8(*root));
  if (!args.empty()) {
    const auto made = create_folder_tree(args[0]);
    if (!made) {
      return fail(made.error());
    }
    line("created " + utf8(args[0]));
  }
  return 0;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> args(argv + (count > 1 ? 2 : count), argv + count);
  const std::wstring command = count > 1 ? argv[1] : L"";
  LocalFree(argv);
  if (command == L"icon") {
    return probe_icon(args);
  }
  if (command == L"thread") {
    return probe_thread(8 * 1024 * 1024);
  }
  if (command == L"thread-impossible") {
    // More address space than a 64-bit process has: creation must fail, and say why.
    return probe_thread(std::size_t{1} << 47);
  }
  if (command == L"dpi") {
    return probe_dpi();
  }
  if (command == L"language") {
    const auto name = user_ui_locale_name();
    if (!name) {
      return fail(name.error());
    }
    line("language " + *name);
    return 0;
  }
  if (command == L"runtime") {
    return probe_runtime(args);
  }
  if (command == L"dialog") {
    line(std::string("shown ") + (show_runtime_missing_dialog() ? "1" : "0"));
    return 0;
  }
  if (command == L"env") {
    return probe_env(args);
  }
  if (command == L"spawn-surrogate") {
    return probe_spawn_surrogate(args);
  }
  if (command == L"folder") {
    return probe_folder(args);
  }
  line(
      "usage: win32_probe icon|thread|thread-impossible|dpi|language|runtime|dialog|env|"
      "spawn-surrogate|folder");
  return 2;
}
