// The DLL's entry points: DllMain, which records where the DLL was loaded from, watches the
// client's hand-offs while it is loaded and writes the exit record when it goes, and the
// runtime's export, which the loader calls by name. Built once more with
// FAKE_WEBVIEW2_WITHOUT_EXPORT, which leaves the export out, for a runtime that lacks it.
#include <windows.h>

#include <type_traits>

#include "caller_thread.hpp"
#include "environment_creation.hpp"
#include "handoff_probe.hpp"
#include "json_lines_log.hpp"
#include "object_counts.hpp"
#include "runtime_rules.hpp"

#ifndef FAKE_WEBVIEW2_WITHOUT_EXPORT
extern "C" __declspec(dllexport) HRESULT STDMETHODCALLTYPE
    CreateWebViewEnvironmentWithOptionsInternal(
        BOOL always_true, int runtime_type, PCWSTR user_data_folder, IUnknown* environment_options,
        shell::webview2::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
  return fake_webview2::create_environment(always_true, runtime_type, user_data_folder,
                                           environment_options, handler);
}

static_assert(std::is_same_v<decltype(&CreateWebViewEnvironmentWithOptionsInternal),
                             shell::webview2::CreateWebViewEnvironmentWithOptionsInternalFn>);
#endif

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    wchar_t path[MAX_PATH * 2] = {};
    GetModuleFileNameW(module, path, MAX_PATH * 2);
    fake_webview2::Record("loaded").text("module", path).write();
    fake_webview2::watch_handoffs();
  } else if (reason == DLL_PROCESS_DETACH) {
    fake_webview2::stop_watching_handoffs();
    // Unloaded by FreeLibrary (`reserved` is null) the process goes on, and the window of the
    // caller thread must go with the code behind it. At the end of the process nothing is
    // released any more: what is still alive or held is what the exit record reports.
    if (reserved == nullptr) {
      fake_webview2::leave_caller_thread();
    }
    fake_webview2::check_deferrals_at_exit();
    fake_webview2::write_exit_record();
    fake_webview2::close_log();
  }
  return TRUE;
}
