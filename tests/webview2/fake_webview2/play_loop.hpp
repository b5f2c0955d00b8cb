// Playing the steps of the play file against the web view whose first Navigate started them,
// one step per posted message. Each step is recorded as {"event":"step","index":i,"kind":...}
// before it runs, and {"event":"steps_done"} follows the last. A local-origin request:
//   {"local_request": URL, "context": N, "source_kind": N, "destroy_window": bool}
//       raised when a filter takes it (source_kind: COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS,
//       DOCUMENT unless given), else local_request_unfiltered; the answer is recorded as
//       local_response, a request left without one is a broken rule. "destroy_window" destroys
//       the window right after the event, the answer still out -> window_destroyed, and
//       task_during_destruction when a message loop inside the window's WM_DESTROY ran a task of
//       the double's.
#pragma once

#include "play_file.hpp"

namespace fake_webview2 {

class WebView;

// The play file, read at the first call of the export.
void set_play(Play play);
const Play& current_play();

// True (and recorded as call_failed) when the play file lets `method` fail: each entry of its
// "failing_calls" fails one call, the first of that method not failed yet.
bool played_to_fail(std::string_view method);

// The steps start after the first Navigate of any web view, and once every completion handler
// of AddScriptToExecuteOnDocumentCreated posted by then has run.
void play_after_first_navigate(WebView* view);
void web_view_gone(WebView* view);
void script_completion_posted();
void script_completion_ran();

// How the next web view made answers its scripts: a new_window step's "script_completion",
// for the web view the client makes for that window. Taken once; the default afterwards.
void set_next_script_completion(ScriptCompletion completion);
ScriptCompletion take_next_script_completion();

// Ends a step that said it ends later by itself, and posts the next.
void step_finished();

// The runtime ended under the current step's web view: the steps go on with the next web view
// that navigates, as a client that makes its web view again has one.
void wait_for_new_web_view();
// The web view the steps play on, where a step names none.
bool is_played_view(const WebView* view);
// The runtime ended under a pop-up's web view: the steps go on once the client has let go of it
// (a client closes a pop-up whose web view is gone).
void wait_for_release(const WebView* view);

}  // namespace fake_webview2
