#include "win32/win32.engine_setup.hpp"

#include "core/engine/browser_arguments.hpp"
#include "core/engine/runtime_discovery.hpp"
#include "core/engine/runtime_missing.hpp"
#include "core/keys/kept_zoom.hpp"
#include "core/profile/data_folder.hpp"
#include "core/profile/data_folder_creation.hpp"
#include "core/profile/storage_notice.hpp"
#include "core/ui_language/ui_language.hpp"
#include "win32/webview2.runtime_loader.hpp"
#include "win32/win32.notice.hpp"
#include "win32/win32.runtime_missing_dialog.hpp"
#include "win32/windows.known_folder.hpp"
#include "win32/windows.storage_probe.hpp"
#include "win32/windows.user_languages.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

std::wstring wide(std::string_view text) {
  return to_wide(text).value_or(L"");
}

std::u16string as_u16(const std::wstring& text) {
  return std::u16string(text.begin(), text.end());
}
std::wstring as_wide(const std::u16string& text) {
  return std::wstring(text.begin(), text.end());
}

// The folder named after the application identifier, or empty when the known folder cannot be
// resolved (the engine then keeps its data where it would by itself).
std::expected<std::wstring, Error> prepare_data_folder(const AppContext& context) {
  const auto base = local_app_data_folder();
  if (!base) {
    return std::wstring();
  }
  const auto folder = data_folder_path(as_u16(*base), as_u16(wide(context.config.identifier)));
  if (!folder) {
    return std::wstring();
  }
  const std::wstring path = as_wide(*folder);
  if (auto made = create_data_folder(std::filesystem::path(path)); !made) {
    return std::unexpected(made.error());
  }
  return path;
}

}  // namespace

std::expected<EngineOptions, Error> prepare_engine_options(const AppContext& context,
                                                           const RuntimeCheck& runtime) {
  auto data_folder = prepare_data_folder(context);
  if (!data_folder) {
    return std::unexpected(data_folder.error());
  }
  if (!runtime.present) {
    show_runtime_missing_dialog();
    return std::unexpected(runtime_missing_error());
  }
  EngineOptions options;
  options.runtime_folder = runtime.folder;
  options.runtime_folder_given = runtime.folder_given;
  // The loader's own settings, read once, so that a web view made again after the runtime ended
  // gets the same options: its user data folder, where one is given, replaces ours, and its
  // additional browser arguments come after ours.
  const LoaderSettings loader = read_loader_settings();
  options.user_data_folder =
      wide(effective_user_data_folder(loader, from_wide(*data_folder).value_or("")));
  options.additional_browser_arguments = wide(
      append_loader_arguments(compose_browser_arguments({}), loader.additional_browser_arguments));
  if (!data_folder->empty()) {
    options.zoom_file = *data_folder + L"\\" + wide(std::string(kKeptZoomFile));
  }
  if (auto language = user_ui_locale_name()) {
    options.language = wide(*language);
  }
  return options;
}

void tell_about_data_folder(const EngineOptions& options, HWND owner, Later& later) {
  const std::wstring& folder = options.user_data_folder;
  const DWORD attributes =
      folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return;
  auto notice = storage_notice(from_wide_lossy(folder), probe_storage(folder),
                               choose_ui_language(from_wide_lossy(options.language)));
  if (!notice)
    return;
  later.start(std::chrono::milliseconds(0), [owner, notice = std::move(*notice)] {
    if (IsWindow(owner))
      show_notice(owner, DownloadNotice{.error = true, .title = notice.title, .text = notice.text});
  });
}

std::expected<std::unique_ptr<Engine>, Error> start_engine(const WindowSpec& spec,
                                                           const EngineOptions& options,
                                                           backend::WebViewHooks hooks,
                                                           HWND window) {
  std::unique_ptr<Engine> engine = make_engine();
  if (auto created = engine->create(window, options, std::move(hooks)); !created) {
    return std::unexpected(created.error());
  }
  if (auto navigated = engine->navigate(spec.external_url.href()); !navigated) {
    return std::unexpected(navigated.error());
  }
  RECT client{};
  GetClientRect(window, &client);
  engine->resize(client);
  return engine;
}

}  // namespace shell::win32
