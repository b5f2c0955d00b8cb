// The narrow interface between the Windows backend and the web engine. The backend prepares the
// options; the web view's hooks (backend/webview_hooks.hpp) decide what a page gets; an engine
// only turns these calls into the engine's own and engine events into calls of the hooks. A
// program links exactly one definition of make_engine: the WebView2 glue in the client
// (shell/webview2), a stand-in that records what it was asked in tests of the backend.
#pragma once

#include <windows.h>

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"
#include "core/window/window_spec.hpp"

namespace shell::win32 {

// Posted to a window of the backend by its content once the window may close: the window then
// closes without asking anyone again.
inline constexpr UINT kCloseAllowed = WM_APP + 0x40;

// What a window tells the web view that fills it.
class WindowContent {
 public:
  virtual ~WindowContent() = default;
  // The window's client area changed to `bounds`.
  virtual void resize(const RECT& bounds) = 0;
  // The window was minimised (hidden) or shown again.
  virtual void set_visible(bool visible) = 0;
  // The window got the keyboard focus; the web view takes it.
  virtual void focus() = 0;
  // The window moved on the screen (the engine places its pop-ups, such as menus, by it).
  virtual void parent_moved() = 0;
  // The window was asked to close (its close box, Alt+F4, WM_CLOSE): the content asks its page
  // and, once the page lets go, posts kCloseAllowed to the window.
  virtual void close_requested() = 0;
};

// A top-level window of the backend that a web view fills (win32.view_window), the main window or
// a page's pop-up. The engine makes the pop-ups' windows through EngineOptions::make_popup_window
// and fills each with a web view of its own; a pop-up belongs to its owner window, which takes it
// along when it closes.
class HostWindow {
 public:
  // Destroys the window if it is still there; `closed` is not called then.
  virtual ~HostWindow() = default;
  // The window, or nullptr once it is gone.
  virtual HWND handle() const = 0;
  // Where the window's size, visibility, focus and moves go from now on (nullptr: nowhere).
  virtual void set_content(WindowContent* content) = 0;
  // Shows the window (it is made hidden) and gives it the focus.
  virtual void show() = 0;
  // Closes the window, later, without asking its content (kCloseAllowed).
  virtual void close() = 0;
};

struct HostWindowSpec {
  HWND owner = nullptr;
  std::string title;
  LogicalSize inner_size;
};

// Makes a hidden pop-up window; `closed` runs on the UI thread once it has gone, whoever closed
// it (the user, its owner's end, or close()), and may destroy the HostWindow.
using MakeHostWindow = std::function<std::expected<std::unique_ptr<HostWindow>, Error>(
    const HostWindowSpec& spec, std::function<void()> closed)>;

// How the engine's environment is created.
struct EngineOptions {
  // The runtime our loader found when the process started (its version folder). Each creation
  // of the engine's environment looks for the runtime again and starts the one it finds then.
  std::wstring runtime_folder;
  // Whether that folder was given by the browser executable folder setting (a fixed-version
  // runtime) rather than found among the installed release channels.
  bool runtime_folder_given = false;
  // Where the engine keeps the user's browsing data; empty leaves the engine's default place.
  std::wstring user_data_folder;
  std::wstring additional_browser_arguments;
  std::wstring language;  // locale name of the engine's own user interface, such as "de-DE"
  // The file that keeps the zoom the user chose for the installation (in our data folder, not
  // the engine's, which the loader's settings may move); empty: no zoom is kept.
  std::wstring zoom_file;
  // The windows of the pages' pop-ups, which the backend makes and the engine fills.
  MakeHostWindow make_popup_window;
};

// The web view of a window of the backend's window list; its pop-ups are the engine's own and
// go with it.
class Engine : public WindowContent {
 public:
  // Creates the environment and a web view that fills `parent`'s client area. The hooks stay
  // in use for the engine's life.
  virtual std::expected<void, Error> create(HWND parent, const EngineOptions& options,
                                            backend::WebViewHooks hooks) = 0;
  // Starts loading `url` in the web view.
  virtual std::expected<void, Error> navigate(std::string_view url) = 0;
  // The window was asked to close. True while the engine makes its web view again (after the
  // runtime ended): the window then stays, and the engine closes it (WM_CLOSE) once it has
  // stopped, which is soon, since the request cuts the making short.
  virtual bool hold_close() = 0;
};

std::unique_ptr<Engine> make_engine();

}  // namespace shell::win32
