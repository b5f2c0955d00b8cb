// The page-to-host request channel of a web view: pages call qiroOpsRequest(message) and the
// host answers every request with the core's refusal (core/request_refusal). Nothing is run,
// logged or changed; the answer goes back through the calling frame's own message port only.
#pragma once

#include <webkit/webkit.h>

#include <string>

#include "core/page_requests/permission_grant.hpp"

namespace shell::gtk {

// Adds the request function and the relay to the view's user content and starts answering.
// Call before the view loads anything. The bridge keeps its own copy of the grant and ends
// with the view's user content manager.
void attach_permission_bridge(WebKitWebView* view, const Grant& grant, std::string window_label,
                              std::string web_view_label);

}  // namespace shell::gtk
