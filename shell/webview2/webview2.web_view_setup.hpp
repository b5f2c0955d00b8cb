// What every web view of ours gets before its first document: the settings of a window that
// shows one site, and the page request function in every document.
#pragma once

#include <expected>
#include <functional>
#include <string>

#include "core/error.hpp"
#include "webview2/webview2.com.hpp"

namespace shell::webview2 {

// No objects of ours in the pages' scripts, the message channel of the request function, the
// engine's own alert/confirm/prompt dialogs, no status bar with link targets over the page, no
// developer tools in the shipped program, and no error page of the engine's own: the client's
// failure page takes its place.
std::expected<void, Error> apply_settings(ICoreWebView2* webview);

// Adds the request function to every document from the next one on; `done` gets the runtime's
// answer later, through the message loop. A failure to start gives no answer.
std::expected<void, Error> add_request_function(ICoreWebView2* webview,
                                                std::function<void(HRESULT)> done);

// The address the view shows as the runtime reports it; empty when it reports none.
std::string view_source(ICoreWebView2* webview);

// "<step> failed: HRESULT 0x... (text)", the form of every creation failure.
Error step_failed(const std::string& step, HRESULT result);

}  // namespace shell::webview2
