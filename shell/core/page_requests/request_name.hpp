// How a page's request names what it wants the host to run.
//
// Every name in the shell's namespace, that is every name that begins with "shell:", is a
// request for one of the shell's built-in operation groups: "shell:<group>.<operation>", for
// example "shell:windows.set_title". The form alone decides this, before any operation is looked
// up, so "shell:windows.no_such_thing" and "shell:nonsense" are group requests too. Any other
// name (including "" and "Shell:windows.set_title") names an operation of the program's own.
#pragma once

#include <string>
#include <string_view>

namespace shell {

inline constexpr std::string_view group_request_prefix = "shell:";

// The shell's internal request by which a page collects data from a host-to-page channel. It
// is the one group-form name that is answered without a permission lookup.
inline constexpr std::string_view channel_collect_request = "shell:channel.collect";

bool is_group_request(std::string_view name);

// "shell:" + group + "." + operation.
std::string group_request_name(std::string_view group, std::string_view operation);

}  // namespace shell
