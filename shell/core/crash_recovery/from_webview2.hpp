// What the end of one of WebView2's processes means for the page in the window
// (ProcessFailed's ProcessFailedKind). The numbers are the documented values of
// COREWEBVIEW2_PROCESS_FAILED_KIND, so the core needs no header of the engine:
//
//   0 the browser process exited: the web view is closed and must be made again
//   1 the page's render process exited: the page is gone, a reload brings it back
//   2 the page's render process is unresponsive (raised again every few seconds while it is)
//   3 a render process of some frames only exited: the page itself keeps working
//   4 utility, 5 sandbox helper, 6 GPU, 7 plug-in, 8 plug-in broker, 9 unknown process exited:
//     the runtime starts them again by itself
#pragma once

namespace shell {

enum class ProcessEnd {
  content_process,  // the page's content process ended: the crash policy decides
  engine,           // the whole engine ended: a new web view, then as for the content process
  unresponsive,     // the page hangs: its process still runs and may answer again
                    // (unresponsive_page.hpp decides when the user is offered a reload)
  none,             // the page is still there (or comes back by itself): nothing to do
};

// Only a page's process that ended counts as its end; an unresponsive page may answer again (a
// long script). An unknown value of a newer runtime is one of the processes the runtime looks
// after itself.
ProcessEnd process_end_of_webview2_kind(int kind);

}  // namespace shell
