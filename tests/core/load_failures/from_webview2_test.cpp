// WebView2's error statuses for a failed load as the kinds the failure page tells apart, with the
// computer on and off the network, and the engine's code in the small print.
#include "core/load_failures/from_webview2.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Kind = LoadFailureKind;

TEST(WebErrorKinds, EachStatusOnlineAndOffline) {
  const struct {
    int status;
    Kind online;
    Kind offline;
  } cases[] = {
      // A closed port, an unknown name and a certificate of an authority the system lacks.
      {12, Kind::connection_refused, Kind::no_network},
      {13, Kind::name_not_resolved, Kind::no_network},
      {5, Kind::certificate_untrusted, Kind::certificate_untrusted},
      // The other certificate problems are not trusted either, whatever the network says.
      {1, Kind::certificate_untrusted, Kind::certificate_untrusted},
      {2, Kind::certificate_untrusted, Kind::certificate_untrusted},
      {4, Kind::certificate_untrusted, Kind::certificate_untrusted},
      {3, Kind::other, Kind::other},
      {7, Kind::timed_out, Kind::no_network},
      {6, Kind::other, Kind::no_network},
      {11, Kind::no_network, Kind::no_network},
      // Cancelled loads show nothing, online or not.
      {14, Kind::cancelled, Kind::cancelled},
      // Something answered, so the network is not the cause.
      {8, Kind::other, Kind::other},
      {9, Kind::other, Kind::other},
      {10, Kind::other, Kind::other},
      {15, Kind::other, Kind::other},
      {16, Kind::other, Kind::other},
      // The engine's login prompt waits for the user: nothing goes over it.
      {17, Kind::cancelled, Kind::cancelled},
      {18, Kind::cancelled, Kind::cancelled},
      {0, Kind::other, Kind::other},
      // Values of runtimes newer than the client, and nonsense.
      {19, Kind::other, Kind::other},
      {-1, Kind::other, Kind::other},
      {1 << 30, Kind::other, Kind::other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(load_failure_kind_of_web_error(c.status, true), c.online) << c.status;
    EXPECT_EQ(load_failure_kind_of_web_error(c.status, false), c.offline) << c.status << " offline";
  }
}

TEST(WebErrorKinds, EngineCodeNamesTheStatus) {
  const struct {
    int status;
    const char* code;
  } cases[] = {
      {12, "COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT (12)"},
      {13, "COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED (13)"},
      {5, "COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID (5)"},
      {0, "COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN (0)"},
      {18, "COREWEBVIEW2_WEB_ERROR_STATUS_VALID_PROXY_AUTHENTICATION_REQUIRED (18)"},
      {19, "COREWEBVIEW2_WEB_ERROR_STATUS (19)"},
      {-3, "COREWEBVIEW2_WEB_ERROR_STATUS (-3)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine_code_of_web_error(c.status), c.code);
}

}  // namespace
}  // namespace shell
