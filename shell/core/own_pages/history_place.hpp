// Where the client's own pages go in the web view's back and forward list. An own page (the
// failure page, the crashed page) stands for an address: it is shown in that address's own entry
// and never adds one, so that a Back from it leaves the address, and no entry of the list brings
// an own page back. The engines load a document in place only by reloading the entry they show,
// so the own page is the answer to the document request of the address itself, and every try of
// the address is a reload of its entry.
#pragma once

#include <string_view>
#include <vector>

#include "core/local_origin/local_answer.hpp"

namespace shell {

enum class OwnPageLoad {
  // The view's document is the address (the entry its failed load left, an own page, the page
  // whose process ended): reloaded, which leaves the list as it is.
  reload,
  // The view shows another document (the failed load left no entry of its own): a navigation to
  // the address, which adds the address's entry after it.
  navigate,
};

// How an own page for `address`, or another try of it, is loaded while the view shows `source`.
OwnPageLoad own_page_load(std::string_view source, std::string_view address);

// The address as a document request names it: without its fragment, which never goes to a server.
std::string_view document_address(std::string_view address);

// Whether a top-level document request for `request` asks for the document at `address`. The
// request names no fragment (it never goes to a server); the addresses compare without one.
bool asks_for_address(std::string_view request, std::string_view address);

// The headers of the own page given as the answer of its address's document request: an HTML
// document under the own pages' content security policy, kept in no cache (a later load of the
// address must reach the server) and never taken as any other type.
std::vector<HttpHeader> own_page_answer_headers();

}  // namespace shell
