#include "win32/win32.window.hpp"

#include "win32/win32.monitor_dpi.hpp"
#include "win32/win32.platform.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"qiro.shell.window";

// No upper limit: the window may be larger than the screen, which Windows would otherwise
// prevent (also at creation, where a too large window would be shrunk to the screen).
constexpr LONG kNoMaximum = 32767;

}  // namespace

MainWindow::MainWindow(const WindowSpec& spec, Win32Platform& platform)
    : platform_(platform), label_(spec.label), min_inner_size_(spec.min_inner_size) {}

std::expected<std::unique_ptr<MainWindow>, Error> MainWindow::create(const WindowSpec& spec,
                                                                     Win32Platform& platform,
                                                                     HICON icon_big,
                                                                     HICON icon_small) {
  auto title = to_wide(spec.title);
  if (!title) {
    return std::unexpected(Error{ErrorKind::window, "the window title is not Unicode"});
  }
  std::unique_ptr<MainWindow> window(new MainWindow(spec, platform));
  if (auto opened = window->open(ViewWindowSpec{.window_class = kWindowClass,
                                                .what = "window",
                                                .title = std::move(*title),
                                                .inner_size = spec.inner_size,
                                                .owner = nullptr,
                                                .icon_big = icon_big,
                                                .icon_small = icon_small});
      !opened) {
    return std::unexpected(opened.error());
  }
  return window;
}

void MainWindow::take_engine(std::unique_ptr<Engine> engine) {
  engine_ = std::move(engine);
  set_content(engine_.get());
  starting_ = false;
}

bool MainWindow::limit_size(HWND window, MINMAXINFO& limits) {
  limits.ptMaxTrackSize.x = kNoMaximum;
  limits.ptMaxTrackSize.y = kNoMaximum;
  if (!min_inner_size_)
    return false;
  const UINT dpi = window_dpi(window);
  const SIZE frame =
      window_size_for_client(to_physical(*min_inner_size_, dpi / 96.0),
                             static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                             static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
  limits.ptMinTrackSize.x = frame.cx;
  limits.ptMinTrackSize.y = frame.cy;
  return true;
}

bool MainWindow::close_requested() {
  if (starting_) {
    close_pending_ = true;
    return true;
  }
  // While the web view is made again the close waits for it; otherwise the web view asks its
  // page first and answers with kCloseAllowed.
  if (engine_ && engine_->hold_close())
    return true;
  return ViewWindow::close_requested();
}

std::optional<LRESULT> MainWindow::own_message(UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_QUERYENDSESSION:
      // The session ends (sign-out, shutdown, an installer's restart): nothing is asked.
      return TRUE;
    case WM_ENDSESSION:
      // The process may be ended any time after this returns, so every web view is closed in
      // order now, and the runtime writes its profile.
      if (wparam != FALSE)
        platform_.end_session();
      return 0;
    default:
      return std::nullopt;
  }
}

// The platform lets go of the window, and with it of its engine.
void MainWindow::destroyed() {
  platform_.forget_window(this);
}

}  // namespace shell::win32
