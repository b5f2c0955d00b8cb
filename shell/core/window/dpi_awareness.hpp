// The order in which the process declares itself per-monitor DPI aware. The platform calls are
// handed in so the order can be checked without Windows; a setter that does not exist on the
// running system is an empty function.
#pragma once

#include <functional>
#include <vector>

namespace shell {

enum class DpiCall {
  ok,
  already_set,  // awareness was set before (by the manifest, the system or an earlier call)
  failed,
};

enum class DpiSetter {
  context_per_monitor_v2,  // SetProcessDpiAwarenessContext(PER_MONITOR_AWARE_V2)
  context_per_monitor,     // SetProcessDpiAwarenessContext(PER_MONITOR_AWARE)
  process_per_monitor,     // SetProcessDpiAwareness(PROCESS_PER_MONITOR_DPI_AWARE)
  system_aware,            // SetProcessDPIAware()
};

struct DpiSetters {
  std::function<DpiCall(DpiSetter)> set_context;  // takes one of the two context setters
  std::function<DpiCall()> set_process_awareness;
  std::function<DpiCall()> set_dpi_aware;
};

struct DpiAttempt {
  DpiSetter setter;
  DpiCall result;

  friend bool operator==(const DpiAttempt&, const DpiAttempt&) = default;
};

struct DpiOutcome {
  std::vector<DpiAttempt> attempts;
  // True only when the last call made failed for a reason other than awareness being set
  // already: that one is the system's decision, not a failure of ours.
  bool failed = false;
};

DpiOutcome declare_per_monitor_dpi_awareness(const DpiSetters& setters);

}  // namespace shell
