// The client's own pages in a web view: loaded as the engine's alternate HTML for the address
// they stand in for, so the back and forward list keeps that address, and their buttons caught
// as navigations before anything is loaded.
#pragma once

#include <string>

#include "webkit.recovery.hpp"

namespace shell::gtk {

// Shows `page` (a whole document) in place of `address`.
void load_own_page(ViewRecovery& recovery, OwnPage which, const std::string& page,
                   const std::string& address);

// Follows which page the view shows, and performs the own pages' buttons.
void watch_own_pages(ViewRecovery& recovery);

}  // namespace shell::gtk
