// A window of the application's window list: a view window (win32.view_window) with the size
// limits of its spec (no maximum, the minimum client area through WM_GETMINMAXINFO), a close
// that waits while its web view is made and otherwise asks the page, the session's end, and an
// end that the platform hears of.
#pragma once

#include <windows.h>

#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "core/error.hpp"
#include "core/window/window_spec.hpp"
#include "win32/win32.engine_interface.hpp"
#include "win32/win32.view_window.hpp"

namespace shell::win32 {

class Win32Platform;

class MainWindow final : public ViewWindow {
 public:
  // Makes the window (not yet shown) at the system's default position, with a client area of
  // spec.inner_size logical pixels and the client's icons (which stay the caller's).
  static std::expected<std::unique_ptr<MainWindow>, Error> create(const WindowSpec& spec,
                                                                  Win32Platform& platform,
                                                                  HICON icon_big, HICON icon_small);

  const std::string& label() const { return label_; }
  // The web view fills the window from now on; a close asked for while it was made is pending.
  void take_engine(std::unique_ptr<Engine> engine);
  bool close_pending() const { return close_pending_; }

 private:
  MainWindow(const WindowSpec& spec, Win32Platform& platform);

  bool limit_size(HWND window, MINMAXINFO& limits) override;
  bool close_requested() override;
  std::optional<LRESULT> own_message(UINT message, WPARAM wparam, LPARAM lparam) override;
  void destroyed() override;

  Win32Platform& platform_;
  std::string label_;
  std::optional<LogicalSize> min_inner_size_;
  std::unique_ptr<Engine> engine_;
  // While the engine is being made (its creation runs the message loop), a request to close
  // waits: the window closes once creation is over.
  bool starting_ = true;
  bool close_pending_ = false;
};

}  // namespace shell::win32
