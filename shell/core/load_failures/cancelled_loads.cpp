#include "core/load_failures/cancelled_loads.hpp"

namespace shell {

LoadFailureKind kind_of_cancelled_load(const CancelledLoad& load) {
  const bool replaced = load.own_page_loading || load.later_load_asked;
  if (!load.by_network_layer || load.installation_page_shown || replaced)
    return LoadFailureKind::cancelled;
  return LoadFailureKind::other;
}

}  // namespace shell
