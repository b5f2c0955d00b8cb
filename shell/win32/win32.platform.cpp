#include "win32/win32.platform.hpp"

#include <objbase.h>

#include <algorithm>
#include <utility>

#include "core/local_origin/local_origin.hpp"
#include "win32/win32.engine_setup.hpp"
#include "win32/win32.popup_window.hpp"
#include "win32/win32.window.hpp"
#include "win32/win32.window_icon.hpp"

namespace shell::win32 {

Win32Platform::Win32Platform(const AppContext& context, RuntimeCheck runtime)
    : context_(context), runtime_(std::move(runtime)) {
  // The UI thread is a single-threaded apartment: the web engine's objects live in it and call
  // back through its message loop.
  com_initialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  if (context_.default_window_icon) {
    icon_big_ = make_icon(*context_.default_window_icon);
    icon_small_ = icon_big_ != nullptr ? make_icon(*context_.default_window_icon) : nullptr;
  }
}

Win32Platform::~Win32Platform() {
  // Windows still open when the platform goes are no longer reported to anyone.
  events_.reset();
  std::vector<HWND> open;
  for (const auto& each : windows_)
    open.push_back(each->window);
  for (HWND window : open)
    DestroyWindow(window);
  if (icon_big_ != nullptr) {
    DestroyIcon(icon_big_);
  }
  if (icon_small_ != nullptr) {
    DestroyIcon(icon_small_);
  }
  if (com_initialized_)
    CoUninitialize();
}

std::string_view Win32Platform::local_origin() const {
  return local_http_origin;
}

std::expected<void, Error> Win32Platform::create_window(const WindowSpec& spec,
                                                        backend::WebViewHooks hooks) {
  // Everything that can fail without a window comes first (data folder, runtime, dialog), so a
  // failure leaves no window behind.
  auto options = prepare_engine_options(context_, runtime_);
  if (!options) {
    return std::unexpected(options.error());
  }
  // The pages' pop-ups carry the client's icons like its windows.
  options->make_popup_window = [this](const HostWindowSpec& popup, std::function<void()> closed) {
    return create_popup_window(popup, icon_big_, icon_small_, std::move(closed));
  };
  auto open = std::make_unique<NativeWindow>();
  open->label = spec.label;
  open->min_inner_size = spec.min_inner_size;
  // Registered before the window exists: creation already sends WM_GETMINMAXINFO.
  NativeWindow* record = open.get();
  windows_.push_back(std::move(open));
  auto window = create_top_level_window(spec, this, record);
  if (!window) {
    std::erase_if(windows_, [record](const auto& each) { return each.get() == record; });
    return std::unexpected(window.error());
  }
  record->window = *window;
  if (icon_big_ != nullptr) {
    SendMessageW(record->window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_big_));
    SendMessageW(record->window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_small_));
  }
  ShowWindow(record->window, SW_SHOWNORMAL);
  SetForegroundWindow(record->window);
  SetFocus(record->window);
  auto engine = start_engine(spec, *options, std::move(hooks), record->window);
  if (!engine) {
    // The window goes again; it never counted as open.
    DestroyWindow(record->window);
    return std::unexpected(engine.error());
  }
  record->engine = std::move(*engine);
  record->starting = false;
  if (!std::exchange(data_folder_tried_, true))
    tell_about_data_folder(*options, record->window, data_folder_notice_);
  if (record->close_pending)
    PostMessageW(record->window, WM_CLOSE, 0, 0);
  return {};
}

void Win32Platform::destroy_window(std::string_view label) {
  const auto found = std::ranges::find(
      windows_, label, [](const auto& each) -> std::string_view { return each->label; });
  if (found != windows_.end())
    DestroyWindow((*found)->window);
}

void Win32Platform::end_session() {
  // The last window's end ends the loop, as a close does; the list changes meanwhile.
  std::vector<HWND> open;
  for (const auto& each : windows_)
    open.push_back(each->window);
  for (HWND window : open)
    DestroyWindow(window);
}

Win32Platform::NativeWindow* Win32Platform::find(HWND window) {
  for (const auto& open : windows_) {
    if (open->window == window) {
      return open.get();
    }
  }
  return nullptr;
}

void Win32Platform::forget_window(HWND window) {
  const auto found =
      std::ranges::find(windows_, window, [](const auto& each) { return each->window; });
  if (found == windows_.end())
    return;
  const std::string label = (*found)->label;
  windows_.erase(found);
  if (events_ && events_->window_destroyed)
    events_->window_destroyed(label);
}

}  // namespace shell::win32
