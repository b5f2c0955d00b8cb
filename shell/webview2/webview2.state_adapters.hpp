// The adapters that share one web view's state (webview2.view_state): it starts them all for the
// web view, with the handlers they follow, and stops them with it.
#pragma once

#include <windows.h>

#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.view_state.hpp"

namespace shell::webview2 {

class StateAdapters {
 public:
  // Starts every adapter. Its navigations come through the navigation adapter
  // (settle_navigation). `hooks` and `memory` must outlive this; `engine_ended` is called inside
  // the runtime's handler.
  static std::expected<std::unique_ptr<StateAdapters>, Error> start(
      ICoreWebView2Controller* controller, ICoreWebView2* webview, HWND window,
      const backend::WebViewHooks& hooks, std::vector<std::string> languages, ViewMemory& memory,
      EngineEnded engine_ended);
  // Requests still waiting for an answer are denied.
  ~StateAdapters();
  StateAdapters(const StateAdapters&) = delete;
  StateAdapters& operator=(const StateAdapters&) = delete;

  // The first word on each top-level navigation, from the navigation adapter's handler: true
  // for the own page's load and for the own pages' buttons (cancelled here, their action done
  // after the handler), which the navigation policy must not judge; false for any other, which
  // it has noted as under way.
  bool settle_navigation(ICoreWebView2NavigationStartingEventArgs* args);

  // The window's client area changed (physical pixels).
  void resize(const RECT& client);

  // Shows the crashed page for `address`, in a web view made again after the runtime ended.
  void show_crashed_page(const std::string& page, const std::string& address);

 private:
  struct Parts;
  explicit StateAdapters(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace shell::webview2
