// The core reads the engine's numbers without the engine's headers (shell/core/*/from_webkit.hpp
// keeps them as plain values). Here, where WebKitGTK's and GLib's headers are at hand, each copied
// number is tied to the enumerator it stands for, so an engine that renumbers one stops the build
// instead of changing a decision quietly. The error domains are names of quarks, known only at
// run time; tests/gtk checks those.
#include <gio/gio.h>
#include <webkit/webkit.h>

#include "core/load_failures/from_webkit.hpp"
#include "core/navigation/from_webkit.hpp"

namespace shell::gtk {
namespace {

namespace type = webkit_navigation_type;
static_assert(type::link_clicked == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED);
static_assert(type::form_submitted == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED);
static_assert(type::back_forward == WEBKIT_NAVIGATION_TYPE_BACK_FORWARD);
static_assert(type::reload == WEBKIT_NAVIGATION_TYPE_RELOAD);
static_assert(type::form_resubmitted == WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED);
static_assert(type::other == WEBKIT_NAVIGATION_TYPE_OTHER);

static_assert(gerror::webkit_network_cancelled == WEBKIT_NETWORK_ERROR_CANCELLED);
static_assert(gerror::webkit_policy_load_interrupted ==
              WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
static_assert(gerror::webkit_media_will_handle_load == WEBKIT_MEDIA_ERROR_WILL_HANDLE_LOAD);
static_assert(gerror::io_cancelled == G_IO_ERROR_CANCELLED);
static_assert(gerror::io_timed_out == G_IO_ERROR_TIMED_OUT);
static_assert(gerror::io_host_unreachable == G_IO_ERROR_HOST_UNREACHABLE);
static_assert(gerror::io_network_unreachable == G_IO_ERROR_NETWORK_UNREACHABLE);
static_assert(gerror::io_connection_refused == G_IO_ERROR_CONNECTION_REFUSED);
static_assert(gerror::resolver_not_found == G_RESOLVER_ERROR_NOT_FOUND);
static_assert(gerror::resolver_temporary_failure == G_RESOLVER_ERROR_TEMPORARY_FAILURE);
static_assert(gerror::tls_bad_certificate == G_TLS_ERROR_BAD_CERTIFICATE);

}  // namespace
}  // namespace shell::gtk
