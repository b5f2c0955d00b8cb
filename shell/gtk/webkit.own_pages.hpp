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

// Follows which page the view shows.
void watch_own_pages(ViewState& recovery);

// A navigation of `view` to `uri`, judged as one of the own pages' buttons before anything else
// judges it: a button (or what stands in for one) is turned away and, when it is to happen,
// performed once the engine is done with the navigation. Returns whether it settled `decision`;
// when not, the navigation is for the policy to judge.
bool settle_own_page_button(WebKitWebView* view, WebKitPolicyDecision* decision,
                            const std::string& uri);

}  // namespace shell::gtk
