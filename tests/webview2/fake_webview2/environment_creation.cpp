#include "environment_creation.hpp"

#include <memory>
#include <optional>
#include <string>

#include "caller_thread.hpp"
#include "com_object.hpp"
#include "environment.hpp"
#include "json_lines_log.hpp"
#include "parent_watch.hpp"
#include "play_loop.hpp"

namespace fake_webview2 {
namespace {

using namespace shell::webview2;

// One string option, freed as the runtime frees what it reads; nothing when it cannot be read.
template <typename Getter>
std::optional<std::wstring> read_text(ICoreWebView2EnvironmentOptions* options, Getter get) {
  LPWSTR value = nullptr;
  if (options == nullptr || FAILED((options->*get)(&value))) {
    return std::nullopt;
  }
  std::optional<std::wstring> text;
  if (value != nullptr) {
    text = value;
  }
  CoTaskMemFree(value);
  return text;
}

const wchar_t* or_null(const std::optional<std::wstring>& text) {
  return text ? text->c_str() : nullptr;
}

bool play_loaded = false;

// Whether this DLL's own file is gone, as when an update removed the version folder it was
// loaded from.
bool own_file_removed() {
  HMODULE self = nullptr;
  wchar_t path[MAX_PATH * 2] = {};
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&own_file_removed), &self) ||
      GetModuleFileNameW(self, path, MAX_PATH * 2) == 0) {
    return false;
  }
  return GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES;
}

// The play file is read once, at the first call; an unreadable one fails that call.
bool load_play_once() {
  if (play_loaded) {
    return true;
  }
  auto play = read_play_file();
  if (!play) {
    Record("play_file_error").text("error", play.error()).write();
    return false;
  }
  set_play(std::move(*play));
  play_loaded = true;
  return true;
}

}  // namespace

HRESULT create_environment(BOOL always_true, int runtime_type, PCWSTR user_data_folder,
                           IUnknown* environment_options,
                           ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
  Ref<ICoreWebView2EnvironmentOptions> options;
  if (environment_options != nullptr) {
    ICoreWebView2EnvironmentOptions* asked = nullptr;
    if (SUCCEEDED(environment_options->QueryInterface(IID_ICoreWebView2EnvironmentOptions,
                                                      reinterpret_cast<void**>(&asked)))) {
      options = Ref<ICoreWebView2EnvironmentOptions>::adopt(asked);
    }
  }
  using Options = ICoreWebView2EnvironmentOptions;
  const auto arguments = read_text(options.get(), &Options::get_AdditionalBrowserArguments);
  const auto language = read_text(options.get(), &Options::get_Language);
  const auto version = read_text(options.get(), &Options::get_TargetCompatibleBrowserVersion);
  BOOL single_sign_on = FALSE;
  const bool sso_read =
      options && SUCCEEDED(options->get_AllowSingleSignOnUsingOSPrimaryAccount(&single_sign_on));

  Record record("create_environment");
  record.number("first", always_true)
      .number("runtime_type", runtime_type)
      .text("user_data_folder", user_data_folder)
      .flag("options_interface", static_cast<bool>(options))
      .text("AdditionalBrowserArguments", or_null(arguments))
      .text("Language", or_null(language))
      .text("TargetCompatibleBrowserVersion", or_null(version));
  if (sso_read) {
    record.flag("AllowSingleSignOnUsingOSPrimaryAccount", single_sign_on != FALSE);
  }
  record.write();

  if (!version || version->empty()) {
    return E_INVALIDARG;
  }
  if (handler == nullptr) {
    return E_POINTER;
  }
  if (!load_play_once() || !adopt_caller_thread()) {
    return E_FAIL;
  }
  static int calls = 0;
  const int call = ++calls;
  constexpr const char* kKind = "CreateCoreWebView2EnvironmentCompleted";
  const Play& play = current_play();
  const Outcome::Kind kind = play.environment.of_call(call);
  if (kind == Outcome::Kind::never) {
    hold_forever(handler, kKind);
    return S_OK;
  }
  auto held = std::make_shared<Held<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>>(
      handler, kKind);
  // The SDK's IDL, CreateCoreWebView2EnvironmentWithOptions: "If the Webview depends upon an
  // installed WebView2 Runtime version and it is uninstalled, any subsequent creation fails with
  // `HRESULT_FROM_WIN32(ERROR_PRODUCT_UNINSTALLED)`."
  const bool uninstalled = runtime_type == kRuntimeTypeInstalled && own_file_removed();
  if (uninstalled) {
    Record("runtime_uninstalled").write();
  }
  // A creation may fail for one call only ("fail:0x...@N"): the IDL asks for another try ("The
  // app should retry `CreateCoreWebView2Controller` upon failure ... it is recommended that the
  // app restarts from creating a new WebView2 Environment.").
  auto complete = [held, kind, uninstalled, error = play.environment.error,
                   controller = play.controller] {
    if (uninstalled) {
      held->get()->Invoke(HRESULT_FROM_WIN32(ERROR_PRODUCT_UNINSTALLED), nullptr);
    } else if (kind == Outcome::Kind::fail) {
      held->get()->Invoke(error, nullptr);
    } else {
      const auto environment = make<Environment>(controller);
      held->get()->Invoke(S_OK, environment.get());
    }
    held->reset();
  };
  const CloseWhileCreating& close = play.close_while_creating;
  HWND window = last_parent_window();
  if (close.step == "environment" && close.call == call && IsWindow(window)) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    // An environment belongs to no window: held back, it still comes, after the window went.
    if (!close.answer_after_close) {
      watch_window(window, [complete] {
        Record("parent_destroyed_while_creating").text("step", "environment").write();
        post_later(complete);
      });
      return S_OK;
    }
  }
  post_later(complete);
  return S_OK;
}

}  // namespace fake_webview2
