// Making a window's web view. Preparation is a fixed sequence of small steps (see
// create_webview), each of which may fail the window with a shell::Error.
#pragma once

#include <webkit/webkit.h>

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "backend/webview_hooks.hpp"
#include "core/app/app_context.hpp"
#include "core/error.hpp"
#include "core/profile/storage_notice.hpp"
#include "core/window/window_spec.hpp"

namespace shell::gtk {

// What all web views of the process share. Made with the first web view and kept until the
// platform goes, so that one-time registrations (such as URI schemes, which a web context
// accepts once) happen once.
struct WebviewEnvironment {
  WebKitNetworkSession* network_session = nullptr;  // cookies, storage, cache
  WebKitWebContext* web_context = nullptr;          // URI schemes, languages, web processes
  // The user's languages, most preferred first, read from the locale variables once: the
  // engine's, and those of the client's own pages and questions in every view.
  std::vector<std::string> languages;
  // What the user is to be told about a profile folder that cannot keep their data, until the
  // first window has shown it.
  std::optional<StorageNotice> storage_notice;
  // The data folder of the application identifier; empty when there is none.
  std::string data_folder;
};

// Prepares and creates the web view for `spec`, whose engine events go to `hooks`. The view is
// floating (owned by whoever adds it to a widget tree); it loads nothing yet.
std::expected<WebKitWebView*, Error> create_webview(WebviewEnvironment& environment,
                                                    const AppContext& context,
                                                    backend::WebViewHooks hooks);

// Starts loading `spec`'s external URL in `view`, once the window around it is complete: the
// scripts the window adds must be in place before the first document.
void load_external_url(WebKitWebView* view, const WindowSpec& spec);

// The web view for a pop-up that `opener`'s page asked for: related to the opener (same web
// process, session and context; the page keeps window.opener) and with the opener's hooks and
// environment (a view made here remembers the environment it was made in). It
// loads nothing itself: the engine loads the page's address into it. Floating, like the above.
WebKitWebView* create_popup_webview(WebKitWebView* opener);

// The hooks a view made by this file answers its engine events with; null for any other view.
const backend::WebViewHooks* webview_hooks(WebKitWebView* view);

// A view on its way out: from now on its engine events find no hooks, so it follows no
// navigation and opens nothing.
void retire_webview(WebKitWebView* view);

void release_webview_environment(WebviewEnvironment& environment);

// The window `view` is in; null for no view, or while it is in no window.
GtkWindow* window_of_view(WebKitWebView* view);

// The address `view` shows; empty for no view, or before it has one.
std::string view_uri(WebKitWebView* view);

// The address a request asks for, and a navigation's; empty when it has none.
std::string request_uri(WebKitURIRequest* request);
std::string request_uri(WebKitNavigationAction* action);

}  // namespace shell::gtk
