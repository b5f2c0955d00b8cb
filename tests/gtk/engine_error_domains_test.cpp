// The error domains the core compares a failed load's GError with are the names of the quarks
// that GLib and WebKitGTK raise those errors in.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <webkit/webkit.h>

#include <string_view>

#include "core/load_failures/from_webkit.hpp"

namespace shell {
namespace {

TEST(EngineErrorDomains, EachDomainIsTheNameOfItsQuark) {
  const struct {
    GQuark quark;
    std::string_view name;
  } cases[] = {
      {WEBKIT_NETWORK_ERROR, gerror::webkit_network_domain},
      {WEBKIT_POLICY_ERROR, gerror::webkit_policy_domain},
      {WEBKIT_MEDIA_ERROR, gerror::webkit_media_domain},
      {G_IO_ERROR, gerror::io_domain},
      {G_RESOLVER_ERROR, gerror::resolver_domain},
      {G_TLS_ERROR, gerror::tls_domain},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::string_view(g_quark_to_string(c.quark)), c.name);
}

}  // namespace
}  // namespace shell
