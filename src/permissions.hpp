// What pages may ask of the host: nothing. The client grants no permission to any page, local
// or remote, and has no operations of its own.
#pragma once

#include "shell/shell.hpp"

namespace qiro {

// The empty grant: nothing allowed, nothing denied, no scopes; the client's own operations
// (there are none) are not under permission control.
shell::Grant client_grant();

// The shell's catalogue together with the client's grant, as the application context carries
// them.
shell::PermissionData permission_data();

}  // namespace qiro
