// The runtime's rules that a client can break, kept by the double: each break is logged as a
// {"event":"rule_broken","rule":...,"detail":...} record, which every test's clean-exit check
// rejects, and the call is answered the way the runtime answers it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace fake_webview2 {

// The record of broken_rule.hpp with the place's detail, written.
void rule_broken(std::string_view rule, std::string_view detail);

// "The WebView2 must be created on a UI thread that uses a message pump. All callbacks occur on
// that thread, and requests into the WebView2 must be done on that thread. It isn't safe to use
// the WebView2 from another thread." (Threading model for WebView2 apps, Thread safety.) A COM
// object of a single-threaded apartment called from another thread answers
// RPC_E_WRONG_THREAD. True when `method` is called from elsewhere: the caller returns that.
bool called_from_another_thread(std::string_view method);

// The deferral of one event's args. "Use this operation to complete the event at a later time"
// (ICoreWebView2Deferral, IDL), and Complete "should only be run once for each deferral taken"
// (CoreWebView2Deferral.Complete): a deferral taken is completed once, and before the end, or
// the event the runtime holds for it never goes on.
std::uint64_t deferral_taken(std::string_view event);
// False (and a broken rule) when the deferral was completed before.
bool deferral_completed(std::uint64_t id);
// At the end of the process: every deferral taken and never completed is a broken rule.
void check_deferrals_at_exit();

}  // namespace fake_webview2
