#include "core/crash_recovery/from_webview2.hpp"

namespace shell {

ProcessEnd process_end_of_webview2_kind(int kind) {
  switch (kind) {
    case 0:
      return ProcessEnd::engine;
    case 1:
      return ProcessEnd::content_process;
    case 2:
      return ProcessEnd::unresponsive;
    default:
      return ProcessEnd::none;
  }
}

}  // namespace shell
