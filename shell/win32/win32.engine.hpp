// The narrow interface between the Windows backend and the web engine. The backend decides
// everything (options, hooks, what a page gets); an engine only turns these calls into the
// engine's own and reports back through the hooks. A program links exactly one definition of
// make_engine: the WebView2 glue in the client, a stand-in that records what it was asked in
// tests of the backend.
#pragma once

#include <windows.h>

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "core/error.hpp"
#include "core/local_origin/local_answer.hpp"
#include "core/page_requests/request_origin.hpp"
#include "core/page_requests/request_refusal.hpp"

namespace shell::win32 {

// How the engine's environment is created.
struct EngineOptions {
  // The runtime our loader found (its version folder), from which the engine is started.
  std::wstring runtime_folder;
  // Where the engine keeps the user's browsing data; empty leaves the engine's default place.
  std::wstring user_data_folder;
  std::wstring additional_browser_arguments;
  std::wstring language;  // locale name of the engine's own user interface, such as "de-DE"
};

// A page's request for a host operation, as the engine read it from the page's message.
struct PageRequest {
  FrameReport frame;                             // what the engine knows of the sending frame
  std::string web_view_url;                      // the web view's address when it arrived
  std::variant<std::string, MessageFault> name;  // the operation's name, or what is wrong
};

struct EngineHooks {
  // Answers a request of the web view for the local origin. Called on the engine's worker
  // threads; it has no side effects.
  std::function<LocalAnswer(std::string_view request_url)> local_request;
  // Answers a page's request; the refusal's text goes back to the page.
  std::function<Refusal(const PageRequest&)> page_request;
};

class Engine {
 public:
  virtual ~Engine() = default;

  // Creates the environment and a web view that fills `parent`'s client area. The hooks stay
  // in use for the engine's life.
  virtual std::expected<void, Error> create(HWND parent, const EngineOptions& options,
                                            EngineHooks hooks) = 0;
  // Starts loading `url` in the web view.
  virtual std::expected<void, Error> navigate(std::string_view url) = 0;
  // The parent's client area changed to `bounds`.
  virtual void resize(const RECT& bounds) = 0;
};

std::unique_ptr<Engine> make_engine();

}  // namespace shell::win32
