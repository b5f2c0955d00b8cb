// The end of a web view's content process: the page is reloaded by itself, or, when it keeps
// ending, the crashed page is shown. Nothing the engine stores is touched.
#pragma once

#include "webkit.view_state.hpp"

namespace shell::gtk {

void watch_crash_recovery(ViewState& recovery);

}  // namespace shell::gtk
