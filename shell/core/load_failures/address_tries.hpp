// How a try of a failed address is asked of the engine. The failure page stands in the back
// and forward list's entry of that address. A new load of the address from there is a new
// navigation: WebKitGTK (2.50, measured) gives the failure page of every such try that fails an
// entry of its own. A reload of the failure page loads the address in place only while it is of
// the site of the page before it; another site's load runs in a content process of its own,
// where a failed reload's failure page is a new entry again. A step to the entry the failure page
// stands in loads its address in place in both: the page, or the next failure page, replaces it.
#pragma once

#include <string_view>

namespace shell {

enum class AddressTry {
  go_to_shown_entry,  // the engine's entry on screen, again: it holds the failed address
  load_address,       // a load of the failed address
};

struct AddressTryFacts {
  bool failure_page_shown = false;  // the failure page is on screen (its load committed)
  bool own_page_loading = false;    // one of the client's own pages is on its way in
  std::string_view shown_address;   // the address the engine says the view shows
  std::string_view failed_address;  // the address to try
};

// Only the failure page of the failed address itself, with nothing of ours on its way, stands
// in that address's entry; anything else (the page not yet shown, a failure page of another
// address) is no entry to go to.
AddressTry how_to_try_address(const AddressTryFacts& facts);

}  // namespace shell
