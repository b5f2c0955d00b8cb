#include "play_recovery_events.hpp"

#include <array>

#include "accelerator_key.hpp"
#include "caller_thread.hpp"
#include "certificate_error.hpp"
#include "com_strings.hpp"
#include "controller.hpp"
#include "controller_registry.hpp"
#include "json_lines_log.hpp"
#include "permission_request.hpp"
#include "play_file.hpp"
#include "play_loop.hpp"
#include "recovery_args.hpp"
#include "view_registry.hpp"
#include "web_view.hpp"

namespace fake_webview2 {
namespace {

constexpr std::array<std::string_view, 12> kSteps = {
    "process_failed",  "navigation_completed", "server_certificate_error",
    "content_loading", "permission_requested", "accelerator_key",
    "user_zoom",       "child_windows",        "pause",
    "wait_for_file",   "press_button",         "go_back"};

// Far above the ids of navigations that started in the double.
UINT64 fresh_navigation_id() {
  static UINT64 last = 1'000'000;
  return ++last;
}

std::int64_t count(const std::vector<Ref<IUnknown>>& handlers) {
  return static_cast<std::int64_t>(handlers.size());
}

void raise_process_failed(WebView& view, int kind) {
  const auto args = make<ProcessFailedEventArgs>(kind);
  const auto handlers = view.handlers("ProcessFailed");
  for (const auto& handler : handlers) {
    static_cast<ICoreWebView2ProcessFailedEventHandler*>(handler.get())->Invoke(&view, args.get());
  }
  Record("process_failed")
      .text("view", label_of(&view))
      .number("kind", kind)
      .number("handlers", count(handlers))
      .write();
}

// An unresponsive page is reported again and again while it hangs: the remarks of the
// ProcessFailed event in the WebView2 reference say unresponsiveness "is only reported for
// renderer processes, and will run every few seconds until the process becomes responsive
// again" (COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE). The client's loop runs
// between two reports.
struct Repeats {
  Ref<WebView> view;
  int kind = 0;
  std::int64_t left = 0;
  UINT every = 0;
};

Repeats& repeats() {
  static Repeats* state = new Repeats;
  return *state;
}

void CALLBACK repeat_due(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  Repeats& state = repeats();
  if (state.view && !state.view->closed()) {
    raise_process_failed(*state.view.get(), state.kind);
  }
  if (--state.left <= 0 || !state.view || state.view->closed()) {
    state.view = Ref<WebView>();
    step_finished();
    return;
  }
  SetTimer(nullptr, 0, state.every, repeat_due);
}

// The browser process's end (kind 0) closes the web view as the runtime does; the step ends
// once the client has made a new one, or for a pop-up's web view, once the client has let go of
// it. "repeat": N raises another kind N times, "every" milliseconds apart.
bool process_failed(WebView& view, const text::JsonObject& step) {
  const int kind = static_cast<int>(integer_field(step, "process_failed").value_or(1));
  raise_process_failed(view, kind);
  if (kind != COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) {
    const std::int64_t times = integer_field(step, "repeat").value_or(1);
    if (times <= 1) {
      return true;
    }
    const auto every = integer_field(step, "every").value_or(0);
    repeats() =
        Repeats{Ref<WebView>(&view), kind, times - 1, static_cast<UINT>(every < 0 ? 0 : every)};
    return SetTimer(nullptr, 0, repeats().every, repeat_due) == 0;
  }
  if (Controller* controller = controller_of(&view)) {
    controller->Close();
  }
  view.close();
  if (is_played_view(&view)) {
    wait_for_new_web_view();
  } else {
    wait_for_release(&view);
  }
  return false;
}

UINT64 navigation_id(const text::JsonObject& step) {
  const auto id = integer_field(step, "id");
  return id ? static_cast<UINT64>(*id) : fresh_navigation_id();
}

std::string_view action_name(int action) {
  switch (action) {
    case COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW:
      return "always_allow";
    case COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL:
      return "cancel";
    case COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT:
      return "default";
    default:
      return "unknown";
  }
}

// The statuses of a server certificate the runtime could not verify.
bool is_server_certificate_status(int status) {
  return status == COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT ||
         status == COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED ||
         status == COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_REVOKED ||
         status == COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID;
}

// Raises ServerCertificateErrorDetected for the request at `uri` with the step's "certificate"
// ({"pem": ..., "issuer": ..., "subject": ..., "valid_to": seconds since the UNIX epoch}); gives
// the action the handlers left. Without a certificate in the step, or on a runtime without
// ICoreWebView2_14, nothing is raised and the action is the runtime's default.
int certificate_error(WebView& view, const std::wstring& uri, int status,
                      const text::JsonObject& step) {
  const auto found = step.find("certificate");
  const text::JsonObject* given = found == step.end() ? nullptr : found->second.as_object();
  if (given == nullptr || current_play().web_view_version < 14) {
    return COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT;
  }
  const auto certificate =
      make<Certificate>(to_wide(string_field(*given, "pem").value_or("")),
                        to_wide(string_field(*given, "issuer").value_or("")),
                        to_wide(string_field(*given, "subject").value_or("")),
                        static_cast<double>(integer_field(*given, "valid_to").value_or(0)));
  const auto args = make<ServerCertificateErrorDetectedEventArgs>(status, uri, certificate.get());
  const auto handlers = view.handlers("ServerCertificateErrorDetected");
  for (const auto& handler : handlers) {
    static_cast<ICoreWebView2ServerCertificateErrorDetectedEventHandler*>(handler.get())
        ->Invoke(&view, args.get());
  }
  Record("server_certificate_error")
      .text("uri", to_utf8(uri))
      .number("web_error_status", status)
      .number("handlers", count(handlers))
      .text("action", action_name(args->action()))
      .flag("ever_always_allowed", args->ever_always_allowed())
      .write();
  return args->action();
}

// A resource of the page (or a frame) whose server certificate the runtime could not verify:
// its request is cancelled, and the page goes on.
void server_certificate_error(WebView& view, const text::JsonObject& step) {
  certificate_error(
      view, to_wide(string_field(step, "server_certificate_error").value_or("")),
      static_cast<int>(integer_field(step, "web_error_status")
                           .value_or(COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID)),
      step);
}

// A navigation that failed for its document's certificate raises ServerCertificateErrorDetected
// first (for "request_uri", else the web view's document); only ALWAYS_ALLOW lets it go on. A
// step with a "certificate" raises it whatever its status: what a runtime reports for a request
// its host cancelled.
void navigation_completed(WebView& view, const text::JsonObject& step) {
  bool success = true_field(step, "navigation_completed");
  int status = static_cast<int>(integer_field(step, "web_error_status").value_or(0));
  if (!success && (is_server_certificate_status(status) || step.contains("certificate"))) {
    const auto uri = string_field(step, "request_uri");
    if (certificate_error(view, uri ? to_wide(*uri) : view.source(), status, step) ==
        COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW) {
      success = true;
      status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
    }
  }
  // The list as the load's end leaves it (history.hpp), before the client hears of the end.
  if (success) {
    view.document_committed();
  } else {
    view.load_failed();
  }
  raise_navigation_completed(view, success, status, navigation_id(step));
}

void content_loading(WebView& view, const text::JsonObject& step) {
  const auto id = integer_field(step, "content_loading");
  // A document came: the navigation's entry stays (history.hpp).
  view.document_committed();
  raise_content_loading(view, true_field(step, "error_page"),
                        id ? static_cast<UINT64>(*id) : fresh_navigation_id());
}

std::string_view state_name(int state) {
  switch (state) {
    case COREWEBVIEW2_PERMISSION_STATE_ALLOW:
      return "allow";
    case COREWEBVIEW2_PERMISSION_STATE_DENY:
      return "deny";
    default:
      return "default";
  }
}

void record_permission(const PermissionRequestedEventArgs& args, const std::string& view,
                       const std::string& uri, int kind) {
  Record("permission_result")
      .text("view", view)
      .text("uri", uri)
      .number("kind", kind)
      .text("state", state_name(args.state()))
      .flag("deferred", args.deferred())
      .flag("saves_in_profile", args.saves_in_profile())
      .write();
}

bool permission_requested(WebView& view, const text::JsonObject& step) {
  const std::string uri = string_field(step, "permission_requested").value_or("");
  const int kind = static_cast<int>(integer_field(step, "kind").value_or(0));
  const auto args =
      make<PermissionRequestedEventArgs>(to_wide(uri), kind, true_field(step, "user"));
  const PermissionRequestedEventArgs* raw = args.get();
  const std::string name = label_of(&view);
  bool finished_inside = false;
  args->when_completed([raw, name, uri, kind, &finished_inside] {
    record_permission(*raw, name, uri, kind);
    finished_inside = true;
  });
  for (const auto& handler : view.handlers("PermissionRequested")) {
    static_cast<ICoreWebView2PermissionRequestedEventHandler*>(handler.get())
        ->Invoke(&view, args.get());
  }
  if (!args->deferred()) {
    args->when_completed(nullptr);
    record_permission(*raw, name, uri, kind);
    return true;
  }
  if (finished_inside) {
    return true;
  }
  // Answered later: the step ends with the client's Complete.
  args->when_completed([raw, name, uri, kind] {
    record_permission(*raw, name, uri, kind);
    post_later(step_finished);
  });
  return false;
}

// The modifiers of a key step in the thread's keyboard state; the old state comes back after.
class HeldModifiers {
 public:
  explicit HeldModifiers(const text::JsonObject& step) {
    GetKeyboardState(saved_.data());
    std::array<BYTE, 256> state = saved_;
    const auto list = step.find("modifiers");
    if (list != step.end()) {
      if (const auto* names = std::get_if<text::JsonArray>(&list->second.data)) {
        for (const text::JsonValue& name : *names) {
          const std::string* text = name.as_string();
          if (text == nullptr) {
            continue;
          }
          for (const int key : keys_of(*text)) {
            state[static_cast<std::size_t>(key)] = 0x80;
          }
        }
      }
    }
    SetKeyboardState(state.data());
  }
  ~HeldModifiers() { SetKeyboardState(saved_.data()); }
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;

 private:
  static std::vector<int> keys_of(const std::string& name) {
    if (name == "control") {
      return {VK_CONTROL, VK_LCONTROL};
    }
    if (name == "shift") {
      return {VK_SHIFT, VK_LSHIFT};
    }
    if (name == "alt") {
      return {VK_MENU, VK_LMENU};
    }
    return {};
  }

  std::array<BYTE, 256> saved_{};
};

// Gives whether the client handled the key.
bool accelerator_key(WebView& view, const text::JsonObject& step) {
  const auto virtual_key = static_cast<UINT>(integer_field(step, "accelerator_key").value_or(0));
  const int kind = static_cast<int>(integer_field(step, "kind").value_or(0));
  const auto args =
      make<AcceleratorKeyPressedEventArgs>(kind, virtual_key, true_field(step, "repeated"));
  std::int64_t handlers = 0;
  if (Controller* controller = controller_of(&view)) {
    const HeldModifiers held(step);
    const auto all = controller->handlers("AcceleratorKeyPressed");
    handlers = count(all);
    for (const auto& handler : all) {
      static_cast<ICoreWebView2AcceleratorKeyPressedEventHandler*>(handler.get())
          ->Invoke(controller, args.get());
    }
  }
  Record("accelerator_key_result")
      .text("view", label_of(&view))
      .number("virtual_key", virtual_key)
      .number("kind", kind)
      .flag("handled", args->handled())
      .number("handlers", handlers)
      .write();
  return args->handled();
}

void go_back(WebView& view, const text::JsonObject& step) {
  const std::string by = string_field(step, "go_back").value_or("");
  const int offset = static_cast<int>(integer_field(step, "offset").value_or(-1));
  if (by == "alt_left") {
    // Alt+Left, or Alt+Right forward: a system key, as the runtime's input reports it.
    const auto key = text::parse_json(
        offset < 0 ? R"({"accelerator_key": 37, "kind": 2, "modifiers": ["alt"]})"
                   : R"({"accelerator_key": 39, "kind": 2, "modifiers": ["alt"]})");
    if (key && key->as_object() != nullptr && accelerator_key(view, *key->as_object())) {
      return;
    }
  }
  view.go(offset, by);
}

void user_zoom(WebView& view, const text::JsonObject& step) {
  const auto percent = integer_field(step, "user_zoom").value_or(100);
  std::int64_t handlers = 0;
  if (Controller* controller = controller_of(&view))
    handlers = controller->user_zoomed(static_cast<double>(percent) / 100);
  Record("user_zoom")
      .text("view", label_of(&view))
      .number("percent", percent)
      .number("handlers", handlers)
      .write();
}

BOOL CALLBACK record_child(HWND child, LPARAM parent) {
  if (GetParent(child) != reinterpret_cast<HWND>(parent)) {
    return TRUE;
  }
  wchar_t name[128] = {};
  GetClassNameW(child, name, 128);
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, reinterpret_cast<HWND>(parent), reinterpret_cast<POINT*>(&rect), 2);
  wchar_t text[256] = {};
  GetWindowTextW(child, text, 256);
  Record("child_window")
      .text("class", to_utf8(name))
      .text("text", to_utf8(text))
      .flag("visible", IsWindowVisible(child) != FALSE)
      .number("left", rect.left)
      .number("top", rect.top)
      .number("right", rect.right)
      .number("bottom", rect.bottom)
      .write();
  return TRUE;
}

void child_windows(WebView& view) {
  EnumChildWindows(view.parent(), record_child, reinterpret_cast<LPARAM>(view.parent()));
}

struct ButtonSearch {
  std::wstring text;
  HWND found = nullptr;
};

BOOL CALLBACK find_button(HWND child, LPARAM search) {
  auto* wanted = reinterpret_cast<ButtonSearch*>(search);
  wchar_t name[32] = {};
  wchar_t text[256] = {};
  GetClassNameW(child, name, 32);
  GetWindowTextW(child, text, 256);
  if (lstrcmpiW(name, L"Button") == 0 && wanted->text == text && IsWindowVisible(child)) {
    wanted->found = child;
    return FALSE;
  }
  return TRUE;
}

// The user presses a visible button of the client's in the web view's window (one of the
// window's own controls, not the page's): a click as Windows delivers it, posted.
void press_button(WebView& view, const text::JsonObject& step) {
  ButtonSearch search{to_wide(string_field(step, "press_button").value_or(""))};
  EnumChildWindows(view.parent(), find_button, reinterpret_cast<LPARAM>(&search));
  if (search.found != nullptr) {
    PostMessageW(search.found, BM_CLICK, 0, 0);
  }
  Record("press_button")
      .text("text", string_field(step, "press_button").value_or(""))
      .flag("found", search.found != nullptr)
      .write();
}

// The client's timers run meanwhile; the next step comes after the pause.
void CALLBACK pause_over(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  step_finished();
}

bool pause(const text::JsonObject& step) {
  const auto milliseconds = integer_field(step, "pause").value_or(0);
  return SetTimer(nullptr, 0, static_cast<UINT>(milliseconds < 0 ? 0 : milliseconds), pause_over) ==
         0;
}

// The file the step waits for; looked at again every 50 ms while the client's loop runs.
std::wstring& awaited_file() {
  static std::wstring* path = new std::wstring;
  return *path;
}

void CALLBACK look_for_file(HWND, UINT, UINT_PTR id, DWORD) {
  if (GetFileAttributesW(awaited_file().c_str()) == INVALID_FILE_ATTRIBUTES) {
    return;
  }
  KillTimer(nullptr, id);
  step_finished();
}

// The "announce" file, made first, tells the test that the double waits.
bool wait_for_file(const text::JsonObject& step) {
  awaited_file() = to_wide(string_field(step, "wait_for_file").value_or(""));
  Record("waiting_for_file").text("path", awaited_file().c_str()).write();
  if (const auto announce = string_field(step, "announce")) {
    const HANDLE file = CreateFileW(to_wide(*announce).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
    }
  }
  return SetTimer(nullptr, 0, 50, look_for_file) == 0;
}

}  // namespace

bool is_recovery_event_step(std::string_view kind) {
  for (const std::string_view step : kSteps) {
    if (step == kind) {
      return true;
    }
  }
  return false;
}

bool run_recovery_event_step(WebView& view, const std::string& kind, const text::JsonObject& step) {
  if (kind == "permission_requested") {
    return permission_requested(view, step);
  }
  if (kind == "pause") {
    return pause(step);
  }
  if (kind == "wait_for_file") {
    return wait_for_file(step);
  }
  if (kind == "process_failed") {
    return process_failed(view, step);
  }
  if (kind == "navigation_completed") {
    navigation_completed(view, step);
  } else if (kind == "server_certificate_error") {
    server_certificate_error(view, step);
  } else if (kind == "content_loading") {
    content_loading(view, step);
  } else if (kind == "accelerator_key") {
    accelerator_key(view, step);
  } else if (kind == "go_back") {
    go_back(view, step);
  } else if (kind == "user_zoom") {
    user_zoom(view, step);
  } else if (kind == "child_windows") {
    child_windows(view);
  } else if (kind == "press_button") {
    press_button(view, step);
  }
  return true;
}

void raise_content_loading(WebView& view, bool error_page, UINT64 id) {
  const auto args = make<ContentLoadingEventArgs>(error_page, id);
  const auto handlers = view.handlers("ContentLoading");
  for (const auto& handler : handlers) {
    static_cast<ICoreWebView2ContentLoadingEventHandler*>(handler.get())->Invoke(&view, args.get());
  }
  Record("content_loading")
      .text("view", label_of(&view))
      .number("handlers", count(handlers))
      .write();
}

void raise_navigation_completed(WebView& view, bool success, int status, UINT64 id) {
  const auto args = make<NavigationCompletedEventArgs>(success, status, id);
  const auto handlers = view.handlers("NavigationCompleted");
  for (const auto& handler : handlers) {
    static_cast<ICoreWebView2NavigationCompletedEventHandler*>(handler.get())
        ->Invoke(&view, args.get());
  }
  Record("navigation_completed")
      .text("view", label_of(&view))
      .flag("success", success)
      .number("web_error_status", status)
      .number("handlers", count(handlers))
      .write();
}

}  // namespace fake_webview2
