// The double's web views that are alive, and the names the play file gives them: the first web
// view is "main", a web view the client gives as a new window is named by the step that asked
// for it. Steps with a "view" field play on that web view.
#pragma once

#include <string>

#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

class WebView;

void register_view(WebView* view);
void unregister_view(WebView* view);

// The double's web view behind an interface pointer the client hands back; nullptr for
// anything else.
WebView* known_view(shell::webview2::ICoreWebView2* view);

void name_view(const std::string& name, WebView* view);
// nullptr when no web view of that name is alive.
WebView* named_view(const std::string& name);
// The name the play file gave the web view, "main" for the first, "" for none.
std::string name_of(const WebView* view);
// The same for the log: "unnamed" for none.
std::string label_of(const WebView* view);

}  // namespace fake_webview2
