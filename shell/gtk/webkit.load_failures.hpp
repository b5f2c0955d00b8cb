// Failed top-level loads of a web view: the failure page instead of the engine's one line of
// text, tries by themselves while it is shown, and one at once when the network comes back.
#pragma once

#include "webkit.view_state.hpp"

namespace shell::gtk {

void watch_load_failures(ViewState& recovery);

// Loads the failed address again now (the clock, the button, a user's reload, the network's
// return), in the back and forward entry its failure page stands in (how_to_try_address).
void try_failed_address_again(ViewState& recovery);

// The view shows a page that loaded: nothing is waiting to be tried.
void forget_failure(ViewState& recovery);

// Before the view goes: no timer or network handler may outlive it.
void stop_load_failures(ViewState& recovery);

}  // namespace shell::gtk
