// Declares the process per-monitor DPI aware with whichever setter the running Windows has.
#pragma once

#include "core/window/dpi_awareness.hpp"

namespace shell::win32 {

DpiOutcome declare_dpi_awareness();

}  // namespace shell::win32
