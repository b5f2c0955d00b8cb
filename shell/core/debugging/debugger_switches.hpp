// The switches in the environment that would open a debugger in the shipped program: the
// toolkit's interactive debugger and the engine's remote inspector servers. The program takes
// them out before the toolkit and the engine read them, so no page can be inspected or changed
// through them; every other debug flag keeps working.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Variables that, when set at all, start an inspector server of the engine.
inline constexpr std::array<std::string_view, 2> kInspectorServerVariables = {
    "WEBKIT_INSPECTOR_SERVER", "WEBKIT_INSPECTOR_HTTP_SERVER"};

// The toolkit's debug flags (GTK_DEBUG: separated by ",", ":", ";", spaces or tabs, matched
// without regard to ASCII case, "all" meaning every flag) without the ones that open the
// interactive debugger: the remaining flags joined by ",", or nothing when none is left. "all"
// cannot be kept without the debugger, so it goes too.
std::optional<std::string> debug_flags_without_debugger(std::string_view flags);

}  // namespace shell
