// What the double is told to do, read from the JSON file named by QIRO_FAKE_WEBVIEW2_PLAY:
//   {"environment": "ok" | "fail:0x80004005" | "fail:0x80004005@2" | "fail_once:0x80004005" |
//                   "never",
//    "controller": "ok" | "fail:0x8007000E" | "fail:0x8007000E@1" | "never",
//    "close_while_creating": {"step": "environment" | "controller", "call": 2,
//                             "answer": "after_close" | "when_destroyed"},
//    "abort_when_destroyed": "inside" | "late",
//    "web_view_version": 22 | 14 | 11 | 4,
//    "page_unload": "none" | "asks" | "asks_unheeded" | "silent",
//    "failing_calls": ["ICoreWebView2::NavigateToString", ...],
//    "history": {"failed_load": "leaves_entry" | "leaves_no_entry",
//                "same_address_navigation": "adds" | "replaces",
//                "superseded_requests": "dropped" | "asked"},
//    "steps": [ {...}, ... ]}
// Without the variable both creations succeed and there are no steps. "@N" fails only the N-th
// call (counted from 1), a creation that fails once and then works. "close_while_creating"
// closes the window (WM_CLOSE, as its close box) when the N-th call of that step is made, and
// answers it after the close ("after_close") or only once the window has gone
// ("when_destroyed": a controller then gets E_ABORT, an environment its object).
// "abort_when_destroyed" says when a controller's creation pending on a destroyed window gets
// its E_ABORT: inside the destruction (the default) or late (parent_watch.hpp).
#pragma once

#include <windows.h>

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "history.hpp"
#include "text/json.hpp"

namespace fake_webview2 {

// How a creation ends: its completion handler gets the object, or an error and no object, or
// is never called. "fail:0x...@N" fails the N-th call only; "fail_once:0x..." is "fail:0x...@1".
struct Outcome {
  enum class Kind { ok, fail, never };
  Kind kind = Kind::ok;
  HRESULT error = S_OK;
  int only_call = 0;  // for fail: the one call that fails (from 1); 0 for every call

  // How the `call`-th creation (from 1) ends.
  Kind of_call(int call) const {
    return kind == Kind::fail && only_call != 0 && call != only_call ? Kind::ok : kind;
  }
};

// How AddScriptToExecuteOnDocumentCreated answers on a web view: "ok" (its completion handler
// gets S_OK before the double goes on), "behind" (S_OK too, but only after the client's own
// work posted by then: the runtime does not say which comes first), "never", or
// "fail:0x80004005" (the error and no id).
struct ScriptCompletion {
  Outcome outcome;
  bool behind = false;
};

// The window closed while a creation is under way.
struct CloseWhileCreating {
  std::string step;  // "environment" or "controller"
  int call = 0;      // the call of that step, from 1; 0 for none
  bool answer_after_close = true;
};

struct Play {
  Outcome environment;
  Outcome controller;
  CloseWhileCreating close_while_creating;
  bool abort_late = false;
  // The newest ICoreWebView2_N the web views answer ("web_view_version"): 14; 11 for a runtime
  // older than SDK 1.0.1245.22 (no server certificate errors); 4 for one older than SDK
  // 1.0.961.33 (no context menu event either); 22 for one of SDK 1.0.2365.46 or later (filters for
  // the requests of workers and frames of other origins).
  int web_view_version = 14;
  // What the page does with its beforeunload when the client navigates it away (page_unload.hpp).
  enum class PageUnload { none, asks, asks_unheeded, silent };
  PageUnload page_unload = PageUnload::none;
  // Calls of the client that fail with E_FAIL ("failing_calls"), by their interface and method,
  // one call for each entry, as a runtime's calls may fail (out of memory, the browser process
  // gone).
  std::vector<std::string> failing_calls;
  // How the back and forward list plays where the reference is silent (history.hpp).
  HistoryVariants history;
  std::vector<text::JsonObject> steps;  // read by the play loop, one at a time
};

std::expected<Play, std::string> read_play_file();

// The field `name` of `object` as an outcome: missing or "ok", "never", "fail:0x...",
// "fail:0x...@N" (only the N-th call fails) or "fail_once:0x..." (the first call fails).
std::expected<Outcome, std::string> read_outcome(const text::JsonObject& object,
                                                 std::string_view name);

// Fields of a step; nothing when the field is missing or of another type.
std::optional<std::string> string_field(const text::JsonObject& step, std::string_view name);
std::optional<std::int64_t> integer_field(const text::JsonObject& step, std::string_view name);
bool true_field(const text::JsonObject& step, std::string_view name);
// [a, b] of two integers.
std::optional<std::pair<int, int>> pair_field(const text::JsonObject& step, std::string_view name);

}  // namespace fake_webview2
