#include "core/load_failures/load_failure.hpp"

namespace shell {

bool shows_failure_page(LoadFailureKind kind) {
  return kind != LoadFailureKind::cancelled;
}

}  // namespace shell
