#include "play_loop.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "caller_thread.hpp"
#include "com_strings.hpp"
#include "json_lines_log.hpp"
#include "play_page_events.hpp"
#include "play_recovery_events.hpp"
#include "resource_request.hpp"
#include "runtime_rules.hpp"
#include "script_dialog.hpp"
#include "view_registry.hpp"
#include "web_view.hpp"

namespace fake_webview2 {
namespace {

struct Player {
  Play play;
  WebView* view = nullptr;  // not owned: the web view tells when it goes
  bool started = false;
  bool waiting_for_view = false;
  const WebView* waiting_for_release = nullptr;
  std::size_t next = 0;
  int pending_scripts = 0;
  ScriptCompletion next_script_completion;
};

// Never destroyed: the web view may go after the DLL's static destructors.
Player& player() {
  static Player* state = new Player;
  return *state;
}

// A step is named by the first of these fields it has.
constexpr std::array<std::string_view, 13> kStepKinds = {
    "flood", "local_request", "top_message",  "frame_message", "frame_destroy",
    "frame", "resize_parent", "move_parent",  "minimize",      "restore",
    "close", "end_session",   "script_dialog"};

std::string step_kind(const text::JsonObject& step) {
  for (const std::string_view kind : kStepKinds) {
    if (step.contains(kind)) {
      return std::string(kind);
    }
  }
  for (const auto& [field, value] : step) {
    if (is_page_event_step(field) || is_recovery_event_step(field)) {
      return field;
    }
  }
  return step.contains("title") ? "title" : "unknown";
}

void run_next_step();

std::wstring window_title(HWND window) {
  wchar_t title[512] = {};
  const int length = GetWindowTextW(window, title, 512);
  return std::wstring(title, length > 0 ? static_cast<std::size_t>(length) : 0);
}

void record_local_response(WebResourceRequestedEventArgs& args, const std::string& url) {
  WebResourceResponse* response = args.response();
  if (response == nullptr) {
    Record("local_response").text("url", url).flag("none", true).write();
    // "If [the response is] not set, the request continues as normal" (ICoreWebView2
    // WebResourceRequestedEventArgs::Response): a request of the client's own origin then goes
    // to the network, to whatever answers there for qiro.localhost (loopback, port 80).
    rule_broken("local request left without a response", url);
    return;
  }
  Record("local_response")
      .text("url", url)
      .number("status", response->status())
      .text("reason", to_utf8(response->reason()))
      .text("headers", to_utf8(response->headers()))
      .text("body_base64", base64(response->read_body()))
      .flag("deferred", args.deferred())
      .flag("completed_on_caller_thread", args.completed_on_caller_thread())
      .write();
}

// The parent window's WM_DESTROY under way on this thread, seen by thread hooks.
struct Destruction {
  HWND window = nullptr;
  int depth = 0;
  HHOOK before = nullptr;
  HHOOK after = nullptr;
};

Destruction& destruction() {
  static Destruction* state = new Destruction;
  return *state;
}

LRESULT CALLBACK before_message(int code, WPARAM wparam, LPARAM lparam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && message->message == WM_DESTROY &&
      message->hwnd == destruction().window) {
    ++destruction().depth;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

LRESULT CALLBACK after_message(int code, WPARAM wparam, LPARAM lparam) {
  const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
  if (code == HC_ACTION && message->message == WM_DESTROY &&
      message->hwnd == destruction().window) {
    --destruction().depth;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Posts a task of the double's (what stands for the runtime's events and completions) that
// records whether a message loop run inside the window's WM_DESTROY dispatched it there. Posted
// before the request's event, so that it comes before anything the client posts for its answer.
void watch_destruction(HWND parent) {
  destruction().window = parent;
  post_later([] {
    if (destruction().depth > 0) {
      Record("task_during_destruction").write();
    }
  });
}

// Destroys the window with a request's answer still out, its WM_DESTROY followed by thread hooks.
void destroy_window_now(HWND parent) {
  Destruction& state = destruction();
  state.before = SetWindowsHookExW(WH_CALLWNDPROC, before_message, nullptr, GetCurrentThreadId());
  state.after = SetWindowsHookExW(WH_CALLWNDPROCRET, after_message, nullptr, GetCurrentThreadId());
  DestroyWindow(parent);
  UnhookWindowsHookEx(state.before);
  UnhookWindowsHookEx(state.after);
  Record("window_destroyed").write();
}

// Gives true when the step is over; false when it ends later by itself (a deferral).
bool local_request(WebView& view, const text::JsonObject& step) {
  const std::string url = string_field(step, "local_request").value_or("");
  const auto context = static_cast<COREWEBVIEW2_WEB_RESOURCE_CONTEXT>(
      integer_field(step, "context").value_or(COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FETCH));
  const auto source_kind = static_cast<unsigned int>(
      integer_field(step, "source_kind")
          .value_or(COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_DOCUMENT));
  if (!view.has_filter_for(to_wide(url), context, source_kind)) {
    Record("local_request_unfiltered").text("url", url).write();
    return true;
  }
  const auto args = make<WebResourceRequestedEventArgs>(to_wide(url), context);
  // Set before the handlers run: the client may complete its deferral inside its handler, or
  // later from any thread.
  args->when_completed([args, url] {
    record_local_response(*args.get(), url);
    step_finished();
  });
  if (true_field(step, "destroy_window")) {
    watch_destruction(view.parent());
  }
  view.raise_resource_requested(args.get());
  if (true_field(step, "destroy_window")) {
    destroy_window_now(view.parent());
  }
  if (args->deferred()) {
    return false;
  }
  args->when_completed(nullptr);
  record_local_response(*args.get(), url);
  return true;
}

void top_messages(WebView& view, const text::JsonObject& step) {
  const std::string json = string_field(step, "top_message").value_or("");
  const std::string source = string_field(step, "source").value_or("");
  const std::int64_t times = integer_field(step, "flood").value_or(1);
  for (std::int64_t i = 0; i < times && !view.closed(); ++i) {
    view.raise_web_message(source, json);
  }
}

void frame_message(WebView& view, const text::JsonObject& step) {
  const std::string name = string_field(step, "frame").value_or("");
  const Ref<Frame> frame(view.find_frame(name));
  if (!frame) {
    Record("frame_missing").text("name", name).write();
    return;
  }
  frame->receive_message(string_field(step, "source").value_or(""),
                         string_field(step, "frame_message").value_or(""));
}

void resize_parent(HWND parent, std::pair<int, int> size) {
  SetWindowPos(parent, nullptr, 0, 0, size.first, size.second,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void move_parent(HWND parent, std::pair<int, int> to) {
  SetWindowPos(parent, nullptr, to.first, to.second, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The session's end as Windows tells a top-level window of it: WM_QUERYENDSESSION, then
// WM_ENDSESSION with the answer, each sent and waited for. Once WM_ENDSESSION has returned the
// process may be ended at any moment, so whatever the client must close is closed by then.
void end_session(WebView& view) {
  HWND parent = view.parent();
  const LRESULT may_end = SendMessageW(parent, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP);
  SendMessageW(parent, WM_ENDSESSION, may_end != 0 ? TRUE : FALSE, ENDSESSION_CLOSEAPP);
  Record("end_session")
      .flag("may_end", may_end != 0)
      .flag("closed_before_return", view.closed())
      .write();
}

bool run_step(WebView& view, const std::string& kind, const text::JsonObject& step) {
  HWND parent = view.parent();
  if (is_page_event_step(kind)) {
    return run_page_event_step(view, kind, step);
  }
  if (is_recovery_event_step(kind)) {
    return run_recovery_event_step(view, kind, step);
  }
  if (kind == "local_request") {
    return local_request(view, step);
  }
  if (kind == "script_dialog") {
    return script_dialog_step(view, step);
  }
  if (kind == "flood" || kind == "top_message") {
    top_messages(view, step);
  } else if (kind == "frame_message") {
    frame_message(view, step);
  } else if (kind == "frame_destroy") {
    view.destroy_frame(string_field(step, "frame_destroy").value_or(""));
  } else if (kind == "frame") {
    view.create_frame(string_field(step, "frame").value_or(""));
  } else if (kind == "resize_parent") {
    resize_parent(parent, pair_field(step, "resize_parent").value_or(std::pair{0, 0}));
  } else if (kind == "move_parent") {
    move_parent(parent, pair_field(step, "move_parent").value_or(std::pair{0, 0}));
  } else if (kind == "minimize") {
    ShowWindow(parent, SW_MINIMIZE);
  } else if (kind == "restore") {
    ShowWindow(parent, SW_RESTORE);
  } else if (kind == "close") {
    PostMessageW(parent, WM_CLOSE, 0, 0);
  } else if (kind == "end_session") {
    end_session(view);
  } else if (kind == "title") {
    // A page's title does not reach the window: only what the window says afterwards counts.
    view.set_document_title(to_wide(string_field(step, "title").value_or("")));
    Record("title").text("value", to_utf8(window_title(parent))).write();
  } else {
    Record("unknown_step").write();
  }
  return true;
}

void run_next_step() {
  Player& state = player();
  if (state.pending_scripts > 0) {
    post_later(run_next_step);
    return;
  }
  if (state.view == nullptr || state.view->closed()) {
    Record("steps_abandoned").number("at", static_cast<std::int64_t>(state.next)).write();
    return;
  }
  if (state.next == state.play.steps.size()) {
    Record("steps_done").write();
    return;
  }
  // The client's handlers may close and release the web view while a step runs.
  const Ref<WebView> view(state.view);
  const std::size_t index = state.next++;
  const text::JsonObject& step = state.play.steps[index];
  const std::string kind = step_kind(step);
  Record("step").number("index", static_cast<std::int64_t>(index)).text("kind", kind).write();
  // A step may play on another web view than the first, by its name.
  Ref<WebView> target = view;
  if (const auto name = string_field(step, "view")) {
    target = Ref<WebView>(named_view(*name));
    if (!target) {
      Record("view_missing").text("name", *name).write();
      step_finished();
      return;
    }
  }
  if (run_step(*target.get(), kind, step)) {
    step_finished();
  }
}

}  // namespace

void step_finished() {
  Player& state = player();
  if (state.next == state.play.steps.size()) {
    Record("steps_done").write();
    return;
  }
  post_later(run_next_step);
}

void set_play(Play play) {
  player().play = std::move(play);
}

const Play& current_play() {
  return player().play;
}

bool played_to_fail(std::string_view method) {
  auto& failing = player().play.failing_calls;
  for (auto call = failing.begin(); call != failing.end(); ++call) {
    if (*call == method) {
      failing.erase(call);
      Record("call_failed").text("method", method).write();
      return true;
    }
  }
  return false;
}

void play_after_first_navigate(WebView* view) {
  Player& state = player();
  if (state.started && state.waiting_for_view) {
    state.waiting_for_view = false;
    state.view = view;
    post_later(run_next_step);
    return;
  }
  if (state.started) {
    return;
  }
  state.started = true;
  state.view = view;
  post_later(run_next_step);
}

void wait_for_new_web_view() {
  player().waiting_for_view = true;
}

void web_view_gone(WebView* view) {
  Player& state = player();
  if (state.view == view) {
    state.view = nullptr;
  }
  if (state.waiting_for_release == view) {
    state.waiting_for_release = nullptr;
    step_finished();
  }
}

bool is_played_view(const WebView* view) {
  return player().view == view;
}

void wait_for_release(const WebView* view) {
  player().waiting_for_release = view;
}

void set_next_script_completion(ScriptCompletion completion) {
  player().next_script_completion = completion;
}

ScriptCompletion take_next_script_completion() {
  return std::exchange(player().next_script_completion, ScriptCompletion{});
}

void script_completion_posted() {
  ++player().pending_scripts;
}

void script_completion_ran() {
  --player().pending_scripts;
}

}  // namespace fake_webview2
