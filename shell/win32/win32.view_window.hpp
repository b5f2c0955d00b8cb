// A top-level window of the backend that one web view fills, the main window and a page's pop-up
// alike: what the window tells its content (size, minimising, focus, moves, a close request),
// the size Windows proposes for a new monitor's DPI, the close its content allows, its icons,
// and its size from logical pixels at the DPI of the monitor it opens on. A kind of window adds
// only what is its own: its window class, its size limits, what it asks before closing, its
// other messages and what its end means.
#pragma once

#include <windows.h>

#include <expected>
#include <optional>
#include <string>

#include "core/error.hpp"
#include "core/window/window_spec.hpp"
#include "win32/win32.engine_interface.hpp"

namespace shell::win32 {

// The window's frame for a client area of `client` physical pixels at `dpi`.
SIZE window_size_for_client(PhysicalSize client, DWORD style, DWORD ex_style, UINT dpi);

// What the window is asked to open with.
struct ViewWindowSpec {
  const wchar_t* window_class;  // the class name, registered with the first window of the class
  const char* what;             // its name in error texts, such as "pop-up window"
  std::wstring title;
  LogicalSize inner_size;
  HWND owner = nullptr;      // the window it belongs to; nullptr for a window of its own
  HICON icon_big = nullptr;  // the icons stay the caller's
  HICON icon_small = nullptr;
};

class ViewWindow : public HostWindow {
 public:
  // Destroys the window if it is still there, without telling the kind of window (destroyed()
  // is not called then).
  ~ViewWindow() override;
  ViewWindow(const ViewWindow&) = delete;
  ViewWindow& operator=(const ViewWindow&) = delete;

  HWND handle() const override { return window_; }
  void set_content(WindowContent* content) override { content_ = content; }
  void show() override;
  void close() override;

 protected:
  ViewWindow() = default;

  // Makes the window, hidden, at the system's default position. Its client area is
  // spec.inner_size logical pixels at the DPI of its owner's monitor (a pop-up opens there), or
  // without an owner, of the primary monitor, where the system's position puts it.
  std::expected<void, Error> open(const ViewWindowSpec& spec);

  WindowContent* content() const { return content_; }

  // WM_GETMINMAXINFO, also the one Windows sends before the window exists: true when the
  // limits are complete (nothing else fills them in).
  virtual bool limit_size(HWND window, MINMAXINFO& limits);
  // WM_CLOSE: true when the window stays for now. By default the content asks its page and
  // allows the close later (kCloseAllowed); a window without content closes at once.
  virtual bool close_requested();
  // A message only this kind of window handles: its result, or nothing for the common handling.
  virtual std::optional<LRESULT> own_message(UINT message, WPARAM wparam, LPARAM lparam);
  // WM_DESTROY, once the window has let go of this object and its content: the object may go
  // inside, so nothing of it may be touched after this returns.
  virtual void destroyed() = 0;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HWND window_ = nullptr;
  WindowContent* content_ = nullptr;
};

}  // namespace shell::win32
