// Which origin class a page's request comes from, decided from what the host itself knows.
//
// The host knows the URL of the top frame (the web view's own address) and, for each request,
// what the relay script of the top frame's isolated world saw: whether the request came from
// the top frame's document itself or from a frame inside it, the origin that the engine stamped
// on the message of such a frame, and the URL of the top document the relay runs in. Nothing
// that a page's own scripts put into a request takes part.
#pragma once

#include <string>
#include <string_view>

#include "core/page_requests/request_caller.hpp"

namespace shell {

struct FrameReport {
  bool top_frame = false;
  std::string frame_origin;  // the engine's origin of the sending frame ("null" when opaque)
  std::string document_url;  // the top document's URL as the relay reads it
};

// Whether a URL or a serialized origin lies on `local_origin` ("scheme://host[:port]"):
// same scheme and authority (compared without regard to ASCII case), followed by nothing or by
// a path, query or fragment. Anything with user information, another port or another host is
// not local.
bool is_on_origin(std::string_view local_origin, std::string_view url);

// The top frame is local only when the web view's address and the relay's document are both on
// the local origin (so a request that crosses a navigation between them is never taken for a
// local one); a frame inside it is local only when its own origin is the local origin, whatever
// the top frame is. Remote requests carry the web view's address for the top frame and the
// sending frame's origin for a frame inside it.
RequestOrigin classify_request_origin(std::string_view local_origin, std::string_view web_view_url,
                                      const FrameReport& report);

}  // namespace shell
