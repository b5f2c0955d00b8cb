#include "core/window/dpi_awareness.hpp"

namespace shell {

DpiOutcome declare_per_monitor_dpi_awareness(const DpiSetters& setters) {
  DpiOutcome outcome;
  auto record = [&outcome](DpiSetter setter, DpiCall result) {
    outcome.attempts.push_back({setter, result});
    outcome.failed = result == DpiCall::failed;
    return result;
  };
  if (setters.set_context) {
    const DpiCall v2 = record(DpiSetter::context_per_monitor_v2,
                              setters.set_context(DpiSetter::context_per_monitor_v2));
    if (v2 != DpiCall::ok) {
      record(DpiSetter::context_per_monitor, setters.set_context(DpiSetter::context_per_monitor));
    }
  } else if (setters.set_process_awareness) {
    record(DpiSetter::process_per_monitor, setters.set_process_awareness());
  } else if (setters.set_dpi_aware) {
    record(DpiSetter::system_aware, setters.set_dpi_aware());
  }
  return outcome;
}

}  // namespace shell
