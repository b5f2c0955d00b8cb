#include "win32/win32.platform.hpp"

#include <algorithm>

#include "win32/win32.icon.hpp"
#include "win32/win32.webview.hpp"
#include "win32/win32.window.hpp"

namespace shell::win32 {

Win32Platform::Win32Platform(const AppContext& context, RuntimeCheck runtime)
    : context_(context), runtime_(std::move(runtime)) {
  if (context_.default_window_icon) {
    icon_big_ = make_icon(*context_.default_window_icon);
    icon_small_ = icon_big_ != nullptr ? make_icon(*context_.default_window_icon) : nullptr;
  }
}

Win32Platform::~Win32Platform() {
  destroy_all_windows();
  if (icon_big_ != nullptr) {
    DestroyIcon(icon_big_);
  }
  if (icon_small_ != nullptr) {
    DestroyIcon(icon_small_);
  }
}

std::expected<void, Error> Win32Platform::create_window(const WindowSpec& spec) {
  // Everything that can fail without a window comes first (data folder, runtime, dialog), so a
  // failure leaves no window behind.
  auto options = prepare_engine_options(context_, runtime_);
  if (!options) {
    return std::unexpected(options.error());
  }
  auto open = std::make_unique<OpenWindow>();
  open->label = spec.label;
  open->min_inner_size = spec.min_inner_size;
  // Registered before the window exists: creation already sends WM_GETMINMAXINFO.
  OpenWindow* record = open.get();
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
  auto engine = start_engine(context_, spec, *options, record->window);
  if (!engine) {
    // The window goes again; forget_window must not take this for the last window closing.
    const bool was_looping = looping_;
    looping_ = false;
    DestroyWindow(record->window);
    looping_ = was_looping;
    return std::unexpected(engine.error());
  }
  record->engine = std::move(*engine);
  return {};
}

std::vector<std::string> Win32Platform::window_labels() const {
  std::vector<std::string> labels;
  for (const auto& open : windows_) {
    labels.push_back(open->label);
  }
  return labels;
}

Win32Platform::OpenWindow* Win32Platform::find(HWND window) {
  for (const auto& open : windows_) {
    if (open->window == window) {
      return open.get();
    }
  }
  return nullptr;
}

void Win32Platform::forget_window(HWND window) {
  std::erase_if(windows_, [window](const auto& open) { return open->window == window; });
  // The last window gone ends the application, unless something else ended it already.
  if (looping_ && windows_.empty() && !ending_) {
    end_loop(Exited{0});
  }
}

void Win32Platform::destroy_all_windows() {
  // Destroying a window runs forget_window, which edits the list: work on the handles.
  std::vector<HWND> open;
  for (const auto& each : windows_) {
    open.push_back(each->window);
  }
  for (HWND window : open) {
    DestroyWindow(window);
  }
}

}  // namespace shell::win32
