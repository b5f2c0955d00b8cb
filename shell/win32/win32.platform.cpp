#include "win32/win32.platform.hpp"

#include <objbase.h>

#include <algorithm>
#include <utility>

#include "core/local_origin/local_origin.hpp"
#include "win32/win32.engine_setup.hpp"
#include "win32/win32.popup_window.hpp"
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
    open.push_back(each->handle());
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
  auto window = MainWindow::create(spec, *this, icon_big_, icon_small_);
  if (!window) {
    return std::unexpected(window.error());
  }
  MainWindow* record = window->get();
  windows_.push_back(std::move(*window));
  record->show();
  SetFocus(record->handle());
  auto engine = start_engine(spec, *options, std::move(hooks), record->handle());
  if (!engine) {
    // The window goes again; it never counted as open.
    DestroyWindow(record->handle());
    return std::unexpected(engine.error());
  }
  record->take_engine(std::move(*engine));
  if (!std::exchange(data_folder_tried_, true))
    tell_about_data_folder(*options, record->handle(), data_folder_notice_);
  if (record->close_pending())
    PostMessageW(record->handle(), WM_CLOSE, 0, 0);
  return {};
}

void Win32Platform::destroy_window(std::string_view label) {
  const auto found = std::ranges::find(
      windows_, label, [](const auto& each) -> std::string_view { return each->label(); });
  if (found != windows_.end())
    DestroyWindow((*found)->handle());
}

void Win32Platform::end_session() {
  // The last window's end ends the loop, as a close does; the list changes meanwhile.
  std::vector<HWND> open;
  for (const auto& each : windows_)
    open.push_back(each->handle());
  for (HWND window : open)
    DestroyWindow(window);
}

void Win32Platform::forget_window(const MainWindow* window) {
  const auto found =
      std::ranges::find(windows_, window, [](const auto& each) { return each.get(); });
  if (found == windows_.end())
    return;
  const std::string label = (*found)->label();
  windows_.erase(found);
  if (events_ && events_->window_destroyed)
    events_->window_destroyed(label);
}

}  // namespace shell::win32
