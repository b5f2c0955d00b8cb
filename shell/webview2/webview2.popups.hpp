// The pages' pop-up windows of one engine. A pop-up the navigation policy lets open becomes a
// window of the client (made by the backend, owned by the window of the page that opened it)
// with a controller of its own in the same environment, so it shares the session; the new web
// view goes to the runtime as the request's new window, which keeps window.opener. It gets the
// settings, the page request function and everything of ours that every web view has
// (webview2.view_content), with the same hooks and languages; its crash count and retry pauses
// are its own and go with it. The page closes it with window.close() (WindowCloseRequested), the
// user with its close box; it closes when the runtime's browser process ends (its web view is
// gone for good), with the window it belongs to, and all close with the engine.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/webview_hooks.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.new_windows.hpp"
#include "webview2/webview2.ui_queue.hpp"
#include "win32/win32.engine_interface.hpp"

namespace shell::webview2 {

class PopupWindows {
 public:
  // `hooks` and `queue` must outlive the pop-ups.
  PopupWindows(ICoreWebView2Environment* environment, win32::MakeHostWindow make_window,
               const backend::WebViewHooks& hooks, UiQueue& queue,
               std::vector<std::string> languages);
  ~PopupWindows();
  PopupWindows(const PopupWindows&) = delete;
  PopupWindows& operator=(const PopupWindows&) = delete;

  // Opens a pop-up owned by `owner` for the request in `args`, under the request's deferral,
  // which is completed once the new web view is in place (or no window opens after all): its
  // controller, settings and page script first, and once the runtime has confirmed the script,
  // the new window given to the runtime and the adapters added. It shows once it has its
  // web view.
  void open(HWND owner, ICoreWebView2NewWindowRequestedEventArgs* args, const PopupWindow& popup);
  // What opens the pop-ups of the web view in `window` (for its ViewPlace).
  OpenPopup opener(HWND window);

 private:
  class Popup;

  void controller_ready(const std::shared_ptr<Popup>& popup, HRESULT result,
                        ICoreWebView2Controller* controller);
  bool prepare(const std::shared_ptr<Popup>& popup);
  void script_ready(const std::shared_ptr<Popup>& popup, HRESULT result);
  bool hand_over(const std::shared_ptr<Popup>& popup);
  void give_up(Popup& popup);
  void forget(Popup* popup);

  ComPtr<ICoreWebView2Environment> environment_;
  win32::MakeHostWindow make_window_;
  const backend::WebViewHooks& hooks_;
  UiQueue& queue_;
  std::vector<std::string> languages_;
  std::vector<std::shared_ptr<Popup>> popups_;
};

}  // namespace shell::webview2
