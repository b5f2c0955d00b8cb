// The application context: everything built into the program that the shell needs at start.
// It is made once (on a worker thread of its own) and handed to shell::run.
#pragma once

#include <optional>

#include "core/app/config.hpp"
#include "core/app/package_info.hpp"
#include "core/local_origin/local_content.hpp"
#include "core/page_requests/permission_grant.hpp"
#include "core/window/icon_image.hpp"

namespace shell {

struct AppContext {
  Config config;
  PackageInfo package_info;
  // The pages that the local origin answers with; static data of the program.
  LocalContentTable local_content;
  // The catalogue of permissions the shell could grant and the grant that decides which page
  // requests are admitted.
  PermissionData permissions;
  // The icon every window gets that brings none of its own; none when the program carries no
  // icon the platform can read.
  std::optional<IconImage> default_window_icon;
};

}  // namespace shell
