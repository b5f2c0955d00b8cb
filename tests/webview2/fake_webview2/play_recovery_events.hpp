// Steps of the play file for what goes wrong with a page and the keys around it, each raising
// the runtime's event on the web view (or its controller) and recording what the client did:
//   {"process_failed": KIND, "repeat": N, "every": MS}           -> process_failed; for kind 0
//       (the browser process) the web view and its controller close, and the steps go on with
//       the client's next web view (for a pop-up's web view: once the client has let go of it)
//   {"navigation_completed": SUCCESS, "web_error_status": N, "id": ID}
//                                                                -> navigation_completed
//       a failure with a server certificate status (1, 2, 4, 5) and a "certificate":
//       {"pem": PEM, "issuer": NAME} raises ServerCertificateErrorDetected first, for
//       "request_uri" or the web view's document    -> server_certificate_error; a handler's
//       ALWAYS_ALLOW makes the navigation succeed
//   {"server_certificate_error": URI, "web_error_status": N, "certificate": {...}}
//                                                                -> server_certificate_error,
//       a request of the page's (a resource, a frame), not a navigation
//   {"content_loading": ID, "error_page": bool}                  -> content_loading
//   {"go_back": "alt_left" | "mouse" | "menu", "offset": N}      -> navigation_started; the
//       user's Back (or Forward, "offset": 1) by the runtime's own means: Alt+Left raises
//       AcceleratorKeyPressed first (accelerator_key_result) and goes back unless the client
//       handled it; the mouse's back button and the runtime's menu raise no key event
//   {"permission_requested": URI, "kind": N, "user": bool}       -> permission_result, when the
//       client has answered (after its deferral, if it took one; the step waits for that)
//   {"accelerator_key": VIRTUAL_KEY, "kind": N, "repeated": bool, "modifiers": ["control",
//    "shift", "alt"]}                                            -> accelerator_key_result
//   {"user_zoom": PERCENT}                                       -> user_zoom; the user zoomed
//       with the runtime's own keys: the controller's factor changes, ZoomFactorChanged runs
//   {"child_windows": true}                                      -> child_window, one a window
//   {"pause": MILLISECONDS}: the next step comes that much later; the client's timers run
//   {"wait_for_file": PATH, "announce": PATH}                    -> waiting_for_file; makes the
//       announce file, and the next step comes once the awaited one exists (the test does
//       something meanwhile, then makes it)
// Each record but child_window names the web view ("view"). A navigation without an "id" gets
// one of its own, which no NavigationStarting had. The modifiers are held in the thread's
// keyboard state while the key's handlers run, as the runtime's input has them.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

#include "text/json.hpp"

namespace fake_webview2 {

class WebView;

bool is_recovery_event_step(std::string_view kind);

// Gives true when the step is over; false when it ends later by itself, with step_finished().
bool run_recovery_event_step(WebView& view, const std::string& kind, const text::JsonObject& step);

// Raises NavigationCompleted for navigation `id` (no server certificate error before it) and
// records navigation_completed.
void raise_navigation_completed(WebView& view, bool success, int web_error_status, UINT64 id);

// Raises ContentLoading for navigation `id` and records content_loading.
void raise_content_loading(WebView& view, bool error_page, UINT64 id);

}  // namespace fake_webview2
