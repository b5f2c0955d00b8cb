// How the local origin answers a request: the one function both backends call, on whatever
// worker thread they answer from.
#pragma once

#include "core/local_origin/local_content.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct HttpHeader {
  std::string name;
  std::string value;

  friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

struct LocalAnswer {
  int status = 0;
  std::vector<HttpHeader> headers;  // in the order they are to be sent
  std::string body;

  friend bool operator==(const LocalAnswer&, const LocalAnswer&) = default;
};

// The request path P of a local-origin URL: query and fragment cut off, the scheme and
// authority passed over, one trailing "/" removed, percent-decoded with U+FFFD for bytes that
// are not UTF-8, one leading "/" removed; "index.html" when nothing is left.
std::string local_request_path(std::string_view request_url);

// The answer to a request for `request_url` from a web view whose window origin is
// `window_origin`. Method, request headers and body play no part. The answer carries exactly
// the headers listed here and never a content security policy: none is configured for the
// client's own pages.
//   found:     200, Access-Control-Allow-Origin, Content-Type; the page's bytes
//   not found: 500, Content-Type "text/plain", Access-Control-Allow-Origin;
//              "asset not found: " and P
LocalAnswer answer_local_request(const LocalContentTable& table, std::string_view request_url,
                                 std::string_view window_origin);

// The answer when the engine's request or the answer itself cannot be read or handed over: 500,
// Content-Type "text/plain", "the local origin could not answer this request". Every request
// of the local origin gets an answer from the client: one without an answer would go to the
// network, to whatever listens at the local origin's host there.
LocalAnswer unanswerable_local_request();

}  // namespace shell
