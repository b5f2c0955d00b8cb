// The WebView2 engine behind the backend's engine interface: the environment from the runtime
// our loader layer found, a controller in the window, the window's hooks wired to the web view
// (local origin, page requests, navigations, new windows, downloads, context menus, and what
// goes wrong: crashes, failed loads, the loading line, browser keys, permission requests), and
// the pages' pop-up windows. Everything runs on the UI thread, a single-threaded COM apartment; the
// runtime answers each creation later through the message loop, so creation waits for those
// answers by running the loop, for a bounded time.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/environment_retry.hpp"
#include "core/engine/runtime_discovery.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.environment_options.hpp"
#include "webview2/webview2.message_pump.hpp"
#include "webview2/webview2.popups.hpp"
#include "webview2/webview2.runtime_call.hpp"
#include "webview2/webview2.ui_queue.hpp"
#include "webview2/webview2.view_content.hpp"
#include "webview2/webview2.web_view_setup.hpp"
#include "win32/webview2.runtime_loader.hpp"
#include "win32/win32.engine_interface.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

// How long the runtime may take for each step of creation. Its first start on a slow machine
// takes a few seconds; a runtime that has not answered by then never will.
constexpr std::chrono::seconds kCreationLimit{30};

using EnvironmentCompleted =
    Callback<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
             IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT,
             ICoreWebView2Environment*>;

// What the waits for the runtime know of their engine, which a message dispatched during a
// wait may destroy (its window went) or ask to close. Shared with the waits, so they can tell.
struct Presence {
  bool gone = false;          // the engine was destroyed
  bool close_wanted = false;  // its window was asked to close while a new web view was made
};

// What a completion handler reports. Shared with the handler, which may still be called after
// creation gave up waiting for it.
template <typename Interface>
struct Completion {
  bool done = false;
  bool abandoned = false;  // nobody waits any more: what still comes is let go
  HRESULT result = E_PENDING;
  ComPtr<Interface> object;
};

Error step_timed_out(const std::string& step) {
  return Error{ErrorKind::runtime, step + " failed: the WebView2 runtime did not answer within " +
                                       std::to_string(kCreationLimit.count()) + " s"};
}

// The one error of a step with kind `window`: a wait cut short by a close or by the engine's own
// end. Nothing may be tried again after it, and no member touched, since the engine may be gone.
Error step_given_up(const std::string& step) {
  return Error{ErrorKind::window, step + " was given up: the window closed"};
}

// A web view that arrives after its creation was given up is closed at once, since nobody will
// show it; an environment is only let go.
void let_go(ICoreWebView2Controller* controller) {
  if (controller != nullptr)
    controller->Close();
}
void let_go(ICoreWebView2Environment*) {}

// A completion handler that fills in `state`.
template <typename Handler, typename Interface>
ComPtr<Handler> completion_handler(const std::shared_ptr<Completion<Interface>>& state) {
  return ComPtr<Handler>::adopt(new Handler([state](HRESULT result, Interface* object) {
    if (state->abandoned) {
      let_go(object);
      return S_OK;
    }
    state->done = true;
    state->result = result;
    state->object = ComPtr<Interface>::share(object);
    return S_OK;
  }));
}

// Waits for `completion` and turns its outcome into the step's result. The wait also ends when
// the engine goes or its window asks to close; the completion is then abandoned.
template <typename Interface>
std::expected<void, Error> await_result(const std::shared_ptr<Completion<Interface>>& state,
                                        const std::string& step,
                                        const std::shared_ptr<const Presence>& presence) {
  const bool answered = pump_messages_until(
      [&] { return state->done || presence->gone || presence->close_wanted; }, kCreationLimit);
  if (!state->done) {
    state->abandoned = true;
    return std::unexpected(answered ? step_given_up(step) : step_timed_out(step));
  }
  if (FAILED(state->result))
    return std::unexpected(step_failed(step, state->result));
  return {};
}

// The same, for a step that must hand over an object.
template <typename Interface>
std::expected<ComPtr<Interface>, Error> await(const std::shared_ptr<Completion<Interface>>& state,
                                              const std::string& step,
                                              const std::shared_ptr<const Presence>& presence) {
  if (auto answered = await_result(state, step, presence); !answered)
    return std::unexpected(answered.error());
  if (!state->object)
    return std::unexpected(step_failed(step, E_POINTER));
  return state->object;
}

class WebView2Engine final : public win32::Engine {
 public:
  ~WebView2Engine() override;

  std::expected<void, Error> create(HWND parent, const win32::EngineOptions& options,
                                    backend::WebViewHooks hooks) override;
  std::expected<void, Error> navigate(std::string_view url) override;
  void resize(const RECT& bounds) override;
  void set_visible(bool visible) override;
  void focus() override;
  void parent_moved() override;
  void close_requested() override;
  bool hold_close() override;

 private:
  std::expected<void, Error> create_environment(const win32::EngineOptions& options);
  std::expected<void, Error> create_controller(HWND parent);
  std::expected<void, Error> add_page_script();
  // Everything of the web view from the environment on; again after the runtime ended.
  std::expected<void, Error> attach_web_view();
  void release_web_view();
  void engine_ended(const backend::CrashStep& step, const std::string& address);
  void restart(const backend::CrashStep& step, const std::string& address);

  // The adapters and pop-ups keep references to these two.
  backend::WebViewHooks hooks_;
  std::unique_ptr<UiQueue> queue_;
  HWND parent_ = nullptr;
  win32::EngineOptions options_;
  std::string first_address_;
  // The crash count and the retries' pauses outlive a web view made again.
  ViewMemory memory_;
  std::shared_ptr<Presence> presence_{new Presence};
  bool remaking_ = false;  // a new web view is to be made, or being made, after the runtime ended
  ComPtr<ICoreWebView2Environment> environment_;
  std::unique_ptr<PopupWindows> popups_;
  // The web view in the window, with our parts on it.
  std::unique_ptr<ViewContent> view_;
};

WebView2Engine::~WebView2Engine() {
  presence_->gone = true;
  release_web_view();
  // The tasks still queued go last.
  queue_.reset();
}

// The pop-ups first, then the web view with our parts on it, then the environment.
void WebView2Engine::release_web_view() {
  popups_.reset();
  view_.reset();
  environment_.reset();
}

std::expected<void, Error> WebView2Engine::create(HWND parent, const win32::EngineOptions& options,
                                                  backend::WebViewHooks hooks) {
  hooks_ = std::move(hooks);
  auto queue = UiQueue::create();
  if (!queue)
    return std::unexpected(queue.error());
  queue_ = std::move(*queue);
  parent_ = parent;
  options_ = options;
  if (auto made = attach_web_view(); !made)
    return made;
  view_->fit_to_window();
  return {};
}

std::expected<void, Error> WebView2Engine::attach_web_view() {
  const HWND parent = parent_;
  const win32::EngineOptions& options = options_;
  if (auto made = create_environment(options); !made)
    return made;
  if (auto made = create_controller(parent); !made)
    return made;
  if (auto prepared = view_->prepare(); !prepared)
    return prepared;
  std::vector<std::string> languages{win32::from_wide_lossy(options.language)};
  popups_ = std::make_unique<PopupWindows>(environment_.get(), options.make_popup_window, hooks_,
                                           *queue_, languages);
  if (auto attached = view_->attach(
          ViewPlace{
              .environment = environment_.get(),
              .languages = std::move(languages),
              .memory = memory_,
              .engine_ended = [this](const backend::CrashStep& step,
                                     const std::string& address) { engine_ended(step, address); },
              .open_popup = popups_->opener(parent),
              .zoom_file = options.zoom_file,
          },
          hooks_, *queue_);
      !attached)
    return attached;
  return add_page_script();
}

// Every creation looks for the runtime again: after an update the version folder found before
// may be gone, and a new environment takes the newest (the SDK's IDL,
// CreateCoreWebView2Controller: "If a WebView2 Runtime update happens, the version associated
// with a WebView2 Environment may have been removed ... Creating a new WebView2 Environment
// works since it uses the latest version."). A failed creation is tried once more, as
// Microsoft's loader does, when try_environment_again says so.
std::expected<void, Error> WebView2Engine::create_environment(const win32::EngineOptions& options) {
  const std::string step = "creating the WebView2 environment";
  for (int attempt = 1;; ++attempt) {
    auto state = std::make_shared<Completion<ICoreWebView2Environment>>();
    bool started = false;
    auto environment = [&]() -> std::expected<ComPtr<ICoreWebView2Environment>, Error> {
      auto runtime = win32::find_runtime(win32::read_loader_settings());
      if (!runtime)
        return std::unexpected(runtime.error());
      win32::EngineOptions now = options;
      now.runtime_folder = win32::to_wide(runtime->folder).value_or(L"");
      now.runtime_folder_given = !runtime->channel.has_value();
      auto environment_options = ComPtr<EnvironmentOptions>::adopt(
          new EnvironmentOptions(now.additional_browser_arguments, now.language));
      auto handler = completion_handler<EnvironmentCompleted>(state);
      if (auto begun = start_environment_creation(now, environment_options.get(), handler.get());
          !begun)
        return std::unexpected(begun.error());
      started = true;
      return await(state, step, presence_);
    }();
    if (environment) {
      environment_ = std::move(*environment);
      return {};
    }
    // A wait cut short: the window closes, and the engine may be gone already.
    if (environment.error().kind == ErrorKind::window)
      return std::unexpected(environment.error());
    const EnvironmentFailure failure =
        started && !state->done ? EnvironmentFailure::no_answer
        : state->done && state->result == HRESULT_FROM_WIN32(ERROR_INVALID_STATE)
            ? EnvironmentFailure::options_conflict
            : EnvironmentFailure::other;
    if (!try_environment_again(attempt, failure))
      return std::unexpected(environment.error());
  }
}

std::expected<void, Error> WebView2Engine::create_controller(HWND parent) {
  auto state = std::make_shared<Completion<ICoreWebView2Controller>>();
  auto handler = completion_handler<ControllerCompleted>(state);
  const std::string step = "creating the WebView2 controller";
  if (const HRESULT result = environment_->CreateCoreWebView2Controller(parent, handler.get());
      FAILED(result))
    return std::unexpected(step_failed(step, result));
  auto controller = await(state, step, presence_);
  if (!controller)
    return std::unexpected(controller.error());
  view_ = std::make_unique<ViewContent>(parent, controller->get());
  return {};
}

// The request function must be in place before the first document runs, so creation waits
// until the runtime has taken the script.
std::expected<void, Error> WebView2Engine::add_page_script() {
  auto state = std::make_shared<Completion<IUnknown>>();
  if (auto started = add_request_function(view_->webview(),
                                          [state](HRESULT result) {
                                            state->done = true;
                                            state->result = result;
                                          });
      !started)
    return started;
  return await_result(state, "adding the page request function", presence_);
}

// The runtime's browser process ended: the web view is closed for good, so a new one is made
// in the window (after the handler that reported it), with the crash hook's step.
void WebView2Engine::engine_ended(const backend::CrashStep& step, const std::string& address) {
  // From now on a close waits for the new web view: the old one answers nothing any more.
  remaking_ = true;
  queue_->post([this, step, address = address.empty() ? first_address_ : address] {
    restart(step, address);
  });
}

// The window's close waits while this runs and cuts the waits short (hold_close); a web view
// that cannot be made is tried once more. The engine itself may go inside a wait (its window
// destroyed from elsewhere): then nothing of it is touched any more.
void WebView2Engine::restart(const backend::CrashStep& step, const std::string& address) {
  const std::shared_ptr<const Presence> presence = presence_;
  remaking_ = true;
  // A close that was asking the page when the runtime ended has nobody left to answer it.
  if (view_ && view_->adapters() && view_->adapters()->close_underway())
    presence_->close_wanted = true;
  std::expected<void, Error> made;
  for (int attempt = 0; attempt < 2; ++attempt) {
    release_web_view();
    if (presence->close_wanted)
      break;
    made = attach_web_view();
    if (presence->gone)
      return;
    if (made || presence->close_wanted)
      break;
  }
  remaking_ = false;
  if (!made || presence->close_wanted) {
    // Nothing can be shown in the window any more, or it was asked to close meanwhile.
    release_web_view();
    presence_->close_wanted = false;
    PostMessageW(parent_, WM_CLOSE, 0, 0);
    return;
  }
  view_->fit_to_window();
  if (step.response == CrashResponse::show_crashed_page)
    view_->adapters()->show_crashed_page(step.page, address);
  else
    static_cast<void>(navigate(address));
}

bool WebView2Engine::hold_close() {
  if (!remaking_)
    return false;
  presence_->close_wanted = true;
  return true;
}

std::expected<void, Error> WebView2Engine::navigate(std::string_view url) {
  if (!view_ || !view_->webview())
    return std::unexpected(Error{ErrorKind::runtime, "no web view was created"});
  if (first_address_.empty())
    first_address_ = url;
  const auto wide = win32::to_wide(url);
  if (!wide)
    return std::unexpected(Error{ErrorKind::invalid_input, "the address is not Unicode"});
  if (const HRESULT result = view_->webview()->Navigate(wide->c_str()); FAILED(result))
    return std::unexpected(step_failed("navigating to " + std::string(url), result));
  return {};
}

// The window's messages go to the web view it has now, if any; without one, nobody is left to
// ask before the window closes.
void WebView2Engine::resize(const RECT& bounds) {
  if (view_)
    view_->resize(bounds);
}

void WebView2Engine::set_visible(bool visible) {
  if (view_)
    view_->set_visible(visible);
}

void WebView2Engine::focus() {
  if (view_)
    view_->focus();
}

void WebView2Engine::parent_moved() {
  if (view_)
    view_->parent_moved();
}

void WebView2Engine::close_requested() {
  if (view_)
    view_->close_requested();
  else
    PostMessageW(parent_, win32::kCloseAllowed, 0, 0);
}

}  // namespace
}  // namespace shell::webview2

namespace shell::win32 {

std::unique_ptr<Engine> make_engine() {
  return std::make_unique<webview2::WebView2Engine>();
}

}  // namespace shell::win32
