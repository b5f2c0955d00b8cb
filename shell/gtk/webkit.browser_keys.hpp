// The arrow keys the page left alone. The engine takes every arrow key as handled, whether the
// page cancelled it or the engine scrolled, so the window never learns from the key event
// whether Alt+Left was the page's. A script of ours, in a world of its own in every frame, sees
// the same keydown after the page's listeners have run and reports it when nothing cancelled
// it; pages cannot reach that world, nor send its reports.
#pragma once

#include <webkit/webkit.h>

#include <functional>

#include "core/keys/key_input.hpp"

namespace shell::gtk {

// Calls `unhandled` on the UI thread for each trusted arrow keydown with Alt, Control or the
// Super key held that no listener of `view`'s pages cancelled, while `owner` lives. Call before
// the view loads.
void report_unhandled_arrow_keys(WebKitWebView* view, GObject* owner,
                                 std::function<void(Key, const Modifiers&)> unhandled);

}  // namespace shell::gtk
