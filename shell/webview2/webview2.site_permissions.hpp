// The engine's permission requests on WebView2: PermissionRequested names the requesting origin
// and the kind, the permission hook decides, and the request is allowed or denied at once, or
// kept open under its deferral while a native dialog owned by the window asks the user. Questions
// are put one at a time, in the order they came; an answer is kept for the run by the hook, not
// in the runtime's profile. Whatever is still open when the web view goes is denied.
#pragma once

#include <windows.h>

#include <deque>
#include <memory>
#include <string>

#include "backend/webview_hooks.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "win32/win32.later.hpp"

namespace shell::webview2 {

class SitePermissions {
 public:
  // `hooks` must outlive this; `window` owns the dialogs.
  SitePermissions(HWND window, const backend::PermissionHooks& hooks,
                  std::vector<std::string> languages);
  ~SitePermissions();
  SitePermissions(const SitePermissions&) = delete;
  SitePermissions& operator=(const SitePermissions&) = delete;

  HRESULT on_requested(ICoreWebView2PermissionRequestedEventArgs* args);

 private:
  struct Open {
    ComPtr<ICoreWebView2PermissionRequestedEventArgs> args;
    ComPtr<ICoreWebView2Deferral> deferral;
    std::string origin;
    PermissionKind kind;
  };

  void ask_next();

  HWND window_;
  const backend::PermissionHooks& hooks_;
  std::vector<std::string> languages_;
  std::deque<Open> waiting_;
  bool asking_ = false;
  win32::Later next_;
  // Shared with a dialog that is open: the window may go, and this with it, while it waits.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace shell::webview2
