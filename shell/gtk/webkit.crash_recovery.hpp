// The end of a web view's content process: the page is reloaded by itself, or, when it keeps
// ending, the crashed page is shown. Nothing the engine stores is touched.
#pragma once

#include <string>

#include "webkit.view_state.hpp"

namespace shell::gtk {

void watch_crash_recovery(ViewState& recovery);

// A top-level load of `uri` failed: when it is the step that brings the crashed page into its
// entry, shows that page there and returns true.
bool show_crashed_page_due(ViewState& recovery, const std::string& uri);

}  // namespace shell::gtk
