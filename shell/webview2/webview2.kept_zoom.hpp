// The zoom the user chose for the installation, kept between runs in a small file of the data
// folder (core/keys/kept_zoom.hpp decides what it says). The runtime zooms by itself (its own
// keys, Ctrl+wheel); ZoomFactorChanged tells the factor the user chose.
#pragma once

#include <windows.h>

#include <expected>
#include <memory>
#include <string>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.subscription.hpp"

namespace shell::webview2 {

class ZoomKeeper {
 public:
  // Starts the controller's web view at the zoom kept in `file` and keeps every zoom the user
  // chooses there from then on. Null without a file (or without the hooks): the runtime's zoom
  // stays its own. `hooks` must outlive the keeper.
  static std::expected<std::unique_ptr<ZoomKeeper>, Error> start(
      ICoreWebView2Controller* controller, ICoreWebView2* webview, std::wstring file,
      const backend::KeyHooks& hooks);

 private:
  ZoomKeeper(ICoreWebView2* webview, std::wstring file, const backend::KeyHooks& hooks);
  void changed(ICoreWebView2Controller* controller);

  ICoreWebView2* webview_;  // weak: the controller's, which outlives the subscription
  std::wstring file_;
  const backend::KeyHooks& hooks_;
  Subscription subscription_;
};

}  // namespace shell::webview2
