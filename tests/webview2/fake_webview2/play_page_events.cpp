/*
 * Raises a page's events straight into the handlers a client has registered on a web view, with
 * argument objects built from the step's JSON, then records what the handlers left in them.
 * run_page_event_step picks the function by the step's kind. For new windows and downloads the
 * second half of the work sits in a finish function, which runs at once when no deferral was taken
 * and otherwise from the when_completed callback, followed by step_finished. That callback has to
 * be in place before the first Invoke. A step ends in one of two ways, never both: by returning
 * true or by a call of step_finished.
 */
#include "play_page_events.hpp"

#include <array>
#include <charconv>
#include <optional>

#include "caller_thread.hpp"
#include "com_strings.hpp"
#include "context_menu.hpp"
#include "download.hpp"
#include "json_lines_log.hpp"
#include "navigation_starting.hpp"
#include "new_window.hpp"
#include "play_file.hpp"
#include "play_loop.hpp"
#include "play_recovery_events.hpp"
#include "running_handler.hpp"
#include "view_registry.hpp"
#include "web_view.hpp"

namespace fake_webview2 {
namespace {

// Has to agree with the branches of run_page_event_step: a kind listed here without a branch there
// would count as done with nothing raised.
constexpr std::array<std::string_view, 8> kKinds = {
    "navigation_starting", "drop_file", "new_window",   "window_close_requested",
    "count_windows",       "download",  "context_menu", "link_download"};

// One counter for navigation and link_download. An id that a step gives itself does not move it:
// after ids 1 and 2, a redirect step with "id": 2 reuses 2, and the next navigation without an id
// gets 3.
UINT64 next_navigation_id() {
  static UINT64 last = 0;
  return ++last;
}

// Raises NavigationStarting; a navigation that goes on makes its document the web view's.
void navigation(WebView& view, const std::wstring& uri, bool user, bool redirected, bool dropped,
                std::optional<std::int64_t> id = std::nullopt) {
  const auto args = make<NavigationStartingEventArgs>(
      uri, user, redirected, id ? static_cast<UINT64>(*id) : next_navigation_id());
  {
    const InsideHandler inside("NavigationStarting");
    for (const auto& handler : view.handlers("NavigationStarting")) {
      static_cast<ICoreWebView2NavigationStartingEventHandler*>(handler.get())
          ->Invoke(&view, args.get());
    }
  }
  // went_on comes before the record, so source_after is read once the navigation has had its
  // effect; a cancelled one skips it.
  if (!args->cancelled()) {
    view.went_on(uri, NavigationKind::new_document);
  }
  Record("navigation_result")
      .text("view", label_of(&view))
      .text("url", to_utf8(uri))
      .flag("user", user)
      .flag("redirected", redirected)
      .flag("dropped", dropped)
      .flag("cancelled", args->cancelled())
      .text("source_after", to_utf8(view.source()))
      .write();
}

// file:///C:/Users/me/My%20file.pdf for C:\Users\me\My file.pdf, as the runtime navigates to
// a dropped file.
std::wstring file_url(const std::string& path) {
  std::wstring url = L"file:///";
  for (wchar_t c : to_wide(path)) {
    if (c == L'\\') {
      url += L'/';
    } else if (c == L' ') {
      url += L"%20";
    } else {
      url += c;
    }
  }
  return url;
}

// The second half of a new_window step, run once the client's answer is final. The record is
// written before the pop-up navigates, so filters_after and scripts_after show what the client had
// set up on the web view by then; both are 0 when it gave none.
void finish_new_window(const Ref<NewWindowRequestedEventArgs>& args, const std::wstring& uri,
                       const std::string& name) {
  // A window the client did not make a web view for leaves nothing for the next one.
  take_next_script_completion();
  WebView* given = args->new_window();
  Record("new_window_result")
      .text("url", to_utf8(uri))
      .flag("handled", args->handled())
      .flag("deferred", args->deferred())
      .flag("completed_on_caller_thread", args->completed_on_caller_thread())
      .flag("new_window_given", given != nullptr)
      .number("filters_after",
              given != nullptr ? static_cast<std::int64_t>(given->filter_count()) : 0)
      .number("scripts_after", given != nullptr ? given->scripts_added() : 0)
      .write();
  if (given == nullptr) {
    return;
  }
  // Holds a reference of its own, because the handlers raised by the navigation below may let go
  // of the pop-up. The name is registered first, so the web view has it when that navigation is
  // recorded.
  const Ref<WebView> popup(given);
  name_view(name, given);
  popup->navigate_as_new_window(uri);
  // The new window's first navigation, which the page's script started.
  navigation(*popup.get(), uri, false, false, false);
}

// Gives false when the client took a deferral; the callback then ends the step. The arguments,
// address and name are captured by value because the callback can run after this call has
// returned.
bool new_window(WebView& view, const text::JsonObject& step) {
  const std::wstring uri = to_wide(string_field(step, "new_window").value_or(""));
  const std::string name = string_field(step, "name").value_or("popup");
  const auto found = step.find("features");
  const Features features =
      read_features(found == step.end() ? nullptr : found->second.as_object());
  // The web view the client makes for this window answers its scripts as the step says.
  ScriptCompletion completion;
  // Three cases: "behind" sets the flag, another readable value sets the outcome, and an
  // unreadable one is recorded as bad_step while the step goes on with the default completion.
  if (string_field(step, "script_completion") == "behind") {
    completion.behind = true;
  } else if (const auto outcome = read_outcome(step, "script_completion")) {
    completion.outcome = *outcome;
  } else {
    Record("bad_step").text("error", outcome.error()).write();
  }
  // Set before the handlers run, since a client may make the web view for the window inside its
  // handler.
  set_next_script_completion(completion);
  const auto args =
      make<NewWindowRequestedEventArgs>(&view, uri, true_field(step, "user"), features);
  args->when_completed([args, uri, name] {
    finish_new_window(args, uri, name);
    step_finished();
  });
  {
    const InsideHandler inside("NewWindowRequested");
    for (const auto& handler : view.handlers("NewWindowRequested")) {
      static_cast<ICoreWebView2NewWindowRequestedEventHandler*>(handler.get())
          ->Invoke(&view, args.get());
    }
  }
  // A deferral completed inside the handler has posted the rest already.
  if (args->deferred()) {
    return false;
  }
  // No deferral was taken, so the callback is dropped: it must not finish the step a second time,
  // and it holds a reference to args, which itself holds the callback.
  args->when_completed(nullptr);
  finish_new_window(args, uri, name);
  return true;
}

// The step's field holds the name of the web view to close, which need not be the one the step
// plays on. An unknown name is recorded as view_missing and the step still ends.
void window_close_requested(const text::JsonObject& step) {
  const std::string name = string_field(step, "window_close_requested").value_or("");
  const Ref<WebView> target(named_view(name));
  if (!target) {
    Record("view_missing").text("name", name).write();
    return;
  }
  // A copy of the list, so the number recorded below is the one at the time of the event even when
  // a handler unregisters itself. The reference in target likewise outlasts a client that drops
  // the web view while handling it.
  const auto handlers = target->handlers("WindowCloseRequested");
  const InsideHandler inside("WindowCloseRequested");
  for (const auto& handler : handlers) {
    static_cast<ICoreWebView2WindowCloseRequestedEventHandler*>(handler.get())
        ->Invoke(target.get(), nullptr);
  }
  Record("window_close_requested")
      .text("view", name)
      .number("handlers", static_cast<std::int64_t>(handlers.size()))
      .write();
}

// Carried through EnumWindows as its LPARAM: the title to look for, and the matches so far.
struct WindowCount {
  std::wstring title;
  std::int64_t count = 0;
};

// Returns TRUE for a match too, since FALSE would end the enumeration and the count with it.
BOOL CALLBACK count_window(HWND window, LPARAM context) {
  auto* counting = reinterpret_cast<WindowCount*>(context);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t title[512] = {};
  GetWindowTextW(window, title, 512);
  // Windows of other processes and hidden ones do not count, and the title must match in full,
  // including case. The buffer holds 511 characters and the terminator.
  if (process == GetCurrentProcessId() && IsWindowVisible(window) && counting->title == title) {
    ++counting->count;
  }
  return TRUE;
}

void count_windows(const text::JsonObject& step) {
  WindowCount counting{to_wide(string_field(step, "count_windows").value_or(""))};
  // EnumWindows visits top-level windows and returns after the last callback, so the address of a
  // local is valid throughout.
  EnumWindows(count_window, reinterpret_cast<LPARAM>(&counting));
  Record("windows").text("title", to_utf8(counting.title)).number("count", counting.count).write();
}

void write_file(const std::wstring& path, const std::string& content) {
  // CREATE_ALWAYS replaces a file already at the path, so a repeated download starts from an empty
  // one.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Record("download_not_written").text("path", to_utf8(path)).write();
    return;
  }
  DWORD written = 0;
  WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
}

// "completed", or "interrupted:N" with the interrupt reason's number.
void move_download(DownloadOperation& operation, const std::string& state,
                   const std::string& content) {
  if (state == "completed") {
    // Written before the state changes, so that a client reacting to the completed state finds the
    // file in place.
    write_file(operation.path(), content);
    operation.change_state(COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED,
                           COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_NONE);
  } else if (state.starts_with("interrupted:")) {
    // The 12 skips "interrupted:", so "interrupted:7" gives reason 7. Text that is not a number
    // leaves reason at 0.
    int reason = 0;
    std::from_chars(state.data() + 12, state.data() + state.size(), reason);
    operation.change_state(COREWEBVIEW2_DOWNLOAD_STATE_INTERRUPTED,
                           static_cast<COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON>(reason));
  }
  // A state that matches neither form changes nothing on the operation but is still recorded.
  Record("download_state").text("state", state).write();
}

// The second half of a download step: records the client's answer, then plays the step's "states"
// in order. The path comes from the operation, not from the step, so it is the one in force after
// the handlers.
void finish_download(const Ref<DownloadStartingEventArgs>& args,
                     const Ref<DownloadOperation>& operation, const text::JsonObject& step) {
  Record("download_result")
      .flag("cancel", args->cancelled())
      .flag("handled", args->handled())
      .flag("path_set", args->path_set())
      .text("result_path", to_utf8(operation->path()))
      .flag("deferred", args->deferred())
      .flag("completed_on_caller_thread", args->completed_on_caller_thread())
      .write();
  // A cancelled download plays no states, so no file is written for it.
  if (args->cancelled()) {
    return;
  }
  const std::string content = string_field(step, "content").value_or("downloaded\n");
  const auto found = step.find("states");
  const auto* states =
      found == step.end() ? nullptr : std::get_if<text::JsonArray>(&found->second.data);
  // A step without a "states" array ends with the answer alone. Inside the array, entries that are
  // not strings are passed over.
  if (states == nullptr) {
    return;
  }
  for (const text::JsonValue& state : *states) {
    if (const std::string* text = state.as_string()) {
      move_download(*operation.get(), *text, content);
    }
  }
}

bool download(WebView& view, const text::JsonObject& step) {
  const auto operation =
      make<DownloadOperation>(to_wide(string_field(step, "download").value_or("")),
                              to_wide(string_field(step, "path").value_or("")));
  const auto args = make<DownloadStartingEventArgs>(operation.get());
  // step is captured as a copy, because with a deferral the states and content are read after this
  // call has returned.
  args->when_completed([args, operation, step] {
    finish_download(args, operation, step);
    step_finished();
  });
  {
    const InsideHandler inside("DownloadStarting");
    for (const auto& handler : view.handlers("DownloadStarting")) {
      static_cast<ICoreWebView2DownloadStartingEventHandler*>(handler.get())
          ->Invoke(&view, args.get());
    }
  }
  if (args->deferred()) {
    return false;
  }
  // As in new_window, dropping the callback leaves the direct call below as the one end of the
  // step and releases the references it holds.
  args->when_completed(nullptr);
  finish_download(args, operation, step);
  return true;
}

// A top-level navigation whose answer is a download. The runtime raises NavigationStarting, ends
// the navigation with IsSuccess FALSE and CONNECTION_ABORTED, with no ContentLoading (no
// document of it commits, so the page shown stays), and raises DownloadStarting for the address:
// "Download works perfectly, but when adding a NavigationCompletedEventHandler, we get a
// COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED error inside the callback" (WebView2Feedback
// #2163), with the end before the download. No passage fixes that order, so "order":
// "download_first" plays the other one. Each event comes in a message of its own, as the
// browser process's do.
bool link_download(WebView& view, const text::JsonObject& step) {
  const std::string url = string_field(step, "link_download").value_or("");
  const auto given = integer_field(step, "id");
  // The same id goes into NavigationStarting and NavigationCompleted, which lets a client match
  // the end to its start.
  const UINT64 id = given ? static_cast<UINT64>(*given) : next_navigation_id();
  const auto args = make<NavigationStartingEventArgs>(to_wide(url), true, false, id);
  for (const auto& handler : view.handlers("NavigationStarting")) {
    static_cast<ICoreWebView2NavigationStartingEventHandler*>(handler.get())
        ->Invoke(&view, args.get());
  }
  Record("navigation_result")
      .text("view", label_of(&view))
      .text("url", url)
      .flag("user", true)
      .flag("redirected", false)
      .flag("dropped", false)
      .flag("cancelled", args->cancelled())
      .text("source_after", to_utf8(view.source()))
      .write();
  // Turned away by the client: nothing was asked of the server.
  if (args->cancelled()) {
    return true;
  }
  // download reads its address from the "download" field, so the link's address is put there in a
  // copy of the step; path, states and content come along unchanged.
  text::JsonObject offer = step;
  offer["download"] = text::JsonValue{url};
  // Keeps the web view alive until the posted message runs. The client may have closed it by then,
  // hence the closed checks.
  const Ref<WebView> target(&view);
  if (string_field(step, "order") == "download_first") {
    const bool over = download(view, offer);
    post_later([target, id] {
      if (!target->closed()) {
        raise_navigation_completed(*target.get(), false,
                                   COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED, id);
      }
    });
    // The download alone decides when the step ends; the posted NavigationCompleted does not call
    // step_finished.
    return over;
  }
  raise_navigation_completed(view, false, COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED, id);
  post_later([target, offer] {
    // step_finished is called here when the web view is closed or the download ended at once. If
    // the client deferred it, download gave false and its own callback makes that call.
    if (target->closed() || download(*target.get(), offer)) {
      step_finished();
    }
  });
  return false;
}

// A missing or non-array "context_menu" gives an empty menu, and the event is still raised. The
// answer is read as soon as the handlers return, so this step always ends at once.
void context_menu(WebView& view, const text::JsonObject& step) {
  const auto found = step.find("context_menu");
  const auto* items =
      found == step.end() ? nullptr : std::get_if<text::JsonArray>(&found->second.data);
  const auto args = make<ContextMenuRequestedEventArgs>(
      ContextMenuItemCollection::from_json(items != nullptr ? *items : text::JsonArray{}));
  const auto handlers = view.handlers("ContextMenuRequested");
  const InsideHandler inside("ContextMenuRequested");
  for (const auto& handler : handlers) {
    static_cast<ICoreWebView2ContextMenuRequestedEventHandler*>(handler.get())
        ->Invoke(&view, args.get());
  }
  Record("context_menu_result")
      .number("handlers", static_cast<std::int64_t>(handlers.size()))
      .flag("handled", args->handled())
      .texts("shown", args->items().describe())
      .write();
}

}  // namespace

bool is_page_event_step(std::string_view kind) {
  for (const std::string_view known : kKinds) {
    if (kind == known) {
      return true;
    }
  }
  return false;
}

bool run_page_event_step(WebView& view, const std::string& kind, const text::JsonObject& step) {
  if (kind == "navigation_starting") {
    navigation(view, to_wide(string_field(step, "navigation_starting").value_or("")),
               true_field(step, "user"), true_field(step, "redirected"), false,
               integer_field(step, "id"));
  } else if (kind == "drop_file") {
    // A dropped file counts as the user's own navigation, not redirected, and takes the next id of
    // the counter.
    navigation(view, file_url(string_field(step, "drop_file").value_or("")), true, false, true);
  } else if (kind == "new_window") {
    return new_window(view, step);
  } else if (kind == "window_close_requested") {
    window_close_requested(step);
  } else if (kind == "count_windows") {
    count_windows(step);
  } else if (kind == "download") {
    return download(view, step);
  } else if (kind == "context_menu") {
    context_menu(view, step);
  } else if (kind == "link_download") {
    return link_download(view, step);
  }
  // Reached by the kinds that cannot be deferred; the other three return their own answer above.
  return true;
}

}  // namespace fake_webview2
