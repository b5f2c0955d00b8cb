// What a web view asks of the shell, whichever engine runs it. Every behaviour of a web view
// takes one road: the engine raises an event, the backend's engine adapter turns it into a call
// of one of these hooks, the hook asks the core for its decision, and the adapter turns the
// answer back into engine calls. Adapters decide nothing; the hooks are built once, in
// shell/api (make_webview_hooks), from the application context and the window's spec.
//
// Threads: WebView2 raises every event on the UI thread, and WebKitGTK calls its signal
// handlers (URI scheme requests included) on the main thread, which is the UI thread too. Each
// hook says whether it may also run elsewhere.
//
// A new behaviour (a navigation or new-window request, a download, a failed load, the end of the
// content process) becomes one more member here, with its decision in shell/core and one small
// adapter per engine.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "core/local_origin/local_answer.hpp"
#include "core/page_requests/request_origin.hpp"
#include "core/page_requests/request_refusal.hpp"

namespace shell::backend {

// A page's request for a host operation, as the engine adapter read it from the page's message.
struct PageRequest {
  FrameReport frame;                             // what the engine knows of the sending frame
  std::string web_view_url;                      // the web view's address when it arrived
  std::variant<std::string, MessageFault> name;  // the operation's name, or what is wrong
};

struct WebViewHooks {
  // The answer to a request of the web view for the local origin: status, headers and body.
  // Pure and free of side effects (the engine asks even for answers a page may not read), and
  // safe on any thread: adapters take the request on the UI thread, run this on a worker
  // thread and hand the answer back to the engine on the UI thread.
  std::function<LocalAnswer(std::string_view request_url)> local_request;

  // The answer to a page's request for a host operation; the refusal's text goes back to the
  // frame that asked, and to no other. UI thread.
  std::function<Refusal(const PageRequest& request)> page_request;
};

}  // namespace shell::backend
