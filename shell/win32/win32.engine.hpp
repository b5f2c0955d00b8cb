// The narrow interface between the Windows backend and the web engine. The backend prepares the
// options; the web view's hooks (backend/webview_hooks.hpp) decide what a page gets; an engine
// only turns these calls into the engine's own and engine events into calls of the hooks. A
// program links exactly one definition of make_engine: the WebView2 glue in the client
// (shell/webview2), a stand-in that records what it was asked in tests of the backend.
#pragma once

#include <windows.h>

#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"

namespace shell::win32 {

// How the engine's environment is created.
struct EngineOptions {
  // The runtime our loader found (its version folder), from which the engine is started.
  std::wstring runtime_folder;
  // Whether that folder was given by the browser executable folder setting (a fixed-version
  // runtime) rather than found among the installed release channels.
  bool runtime_folder_given = false;
  // Where the engine keeps the user's browsing data; empty leaves the engine's default place.
  std::wstring user_data_folder;
  std::wstring additional_browser_arguments;
  std::wstring language;  // locale name of the engine's own user interface, such as "de-DE"
};

class Engine {
 public:
  virtual ~Engine() = default;

  // Creates the environment and a web view that fills `parent`'s client area. The hooks stay
  // in use for the engine's life.
  virtual std::expected<void, Error> create(HWND parent, const EngineOptions& options,
                                            backend::WebViewHooks hooks) = 0;
  // Starts loading `url` in the web view.
  virtual std::expected<void, Error> navigate(std::string_view url) = 0;
  // The parent's client area changed to `bounds`.
  virtual void resize(const RECT& bounds) = 0;
  // The parent was minimised (hidden) or shown again.
  virtual void set_visible(bool visible) = 0;
  // The parent got the keyboard focus; the web view takes it.
  virtual void focus() = 0;
  // The parent moved on the screen (the engine places its pop-ups, such as menus, by it).
  virtual void parent_moved() = 0;
};

std::unique_ptr<Engine> make_engine();

}  // namespace shell::win32
