// The client's own pages in a web view: loaded as the engine's alternate HTML for the address
// they stand in for, so the back and forward list keeps that address, and their buttons caught
// as navigations before anything is loaded.
#pragma once

#include <string>

#include "webkit.view_state.hpp"

namespace shell::gtk {

// Shows `page` (a whole document) in place of `address`.
void load_own_page(ViewState& recovery, OwnPage which, const std::string& page,
                   const std::string& address);

// Shows `page` in the back and forward list's entry on screen instead of a new one after it (the
// engine gives alternate HTML loaded at any time but a failed load's an entry of its own): a step
// to that entry is asked and stopped as soon as it starts, so the page in it never runs again,
// and the step's failure brings the page in (show_page_due). Without an entry the page is loaded
// in place of `address`.
void load_own_page_in_shown_entry(ViewState& recovery, OwnPage which, const std::string& page,
                                  const std::string& address);

// A top-level load of `uri` failed: when it is the step that brings an own page into its entry,
// shows that page there and returns true.
bool show_page_due(ViewState& recovery, const std::string& uri);

// Follows which page the view shows.
void watch_own_pages(ViewState& recovery);

// A navigation of `view` to `uri`, judged as one of the own pages' buttons before anything else
// judges it: a button (or what stands in for one) is turned away and, when it is to happen,
// performed once the engine is done with the navigation. Returns whether it settled `decision`;
// when not, the navigation is for the policy to judge.
bool settle_own_page_button(WebKitWebView* view, WebKitPolicyDecision* decision,
                            const std::string& uri);

}  // namespace shell::gtk
