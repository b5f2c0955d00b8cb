// Steps of the play file that raise a page's events on a web view: navigations (and a file
// dropped on the window, which the runtime turns into a navigation to its file: URL), requests
// for new windows, the page's window.close(), downloads and context menus, and a count of the
// client's windows. Each records what the client answered:
//   {"navigation_starting": URI, "user": bool, "redirected": bool, "id": ID}
//                                                                     -> navigation_result
//   {"drop_file": "C:\\path\\file.pdf"}                               -> navigation_result
//   {"new_window": URI, "user": bool, "features": {...}, "name": N}   -> new_window_result
//   {"window_close_requested": N}                                     -> window_close_requested
//   {"count_windows": TITLE}                                          -> windows
//   {"download": URI, "path": PATH, "states": ["completed" | "interrupted:N"], "content": TEXT}
//                                                                     -> download_result, ...
//   {"context_menu": [["copy"], ["separator"], ["spellCheck", [...]], ...]}
//                                                                     -> context_menu_result
//   {"link_download": URI, "id": ID, "order": "download_first", "path": PATH, "states": [...]}
//       a user's link whose answer is a download: NavigationStarting, then NavigationCompleted
//       (CONNECTION_ABORTED) and DownloadStarting, the end first unless "order" says otherwise
//                                  -> navigation_result, navigation_completed, download_result
// A "view" field names the web view the step plays on ("main" unless given). A navigation
// without an "id" gets the next of the double's own (1, 2, ...); a redirect gives the id of the
// navigation it continues.
#pragma once

#include <string>
#include <string_view>

#include "text/json.hpp"

namespace fake_webview2 {

class WebView;

bool is_page_event_step(std::string_view kind);

// Gives true when the step is over; false when it ends later by itself (a deferral), with
// step_finished().
bool run_page_event_step(WebView& view, const std::string& kind, const text::JsonObject& step);

}  // namespace fake_webview2
