// A top-level load that ends cancelled is normally somebody's doing: the user or the client asked
// for another load, the navigation policy turned it away, a download took over. WebKitGTK also
// ends a load as cancelled, with nothing more said, when the connection it opened to the host
// ahead of the navigation fails its TLS handshake and the load was waiting for that connection.
// With no page of the installation on screen, the window would then stay empty, or keep the
// failure page without its next try, for good. Such a load counts as failed.
#pragma once

#include "core/load_failures/load_failure.hpp"

namespace shell {

struct CancelledLoad {
  // The network layer broke the load off (not the navigation policy, a download or a player).
  bool by_network_layer = false;
  // A page of the installation is on screen: the load would have replaced it, and it stays.
  bool installation_page_shown = false;
  // One of the client's own pages is on its way in: that load is what replaced this one.
  bool own_page_loading = false;
  // The view was asked for another load (a try, a reload, a history key) after this one began.
  bool later_load_asked = false;
};

// The kind a cancelled load is reported as: `cancelled` (nothing to show) when it is somebody's
// doing or a page stays on screen, `other` (the failure page, tried again) otherwise.
LoadFailureKind kind_of_cancelled_load(const CancelledLoad& load);

}  // namespace shell
