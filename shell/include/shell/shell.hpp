// The shell's public API in one include: the one header of the shell that the client's own code
// (src/) includes. It brings the builder, the run and its ending, the window's builder and icon,
// the environment and threads, and the types of the core that the client hands in or gets back:
// the application context and its configuration, package information, the grant, start-up
// failures, errors and the URL.
#pragma once

#include "core/app/app_context.hpp"
#include "core/app/config.hpp"
#include "core/app/package_info.hpp"
#include "core/error.hpp"
#include "core/page_requests/permission_grant.hpp"
#include "core/startup/env_reading.hpp"
#include "core/startup/startup_failure.hpp"
#include "shell/app.hpp"
#include "shell/builder.hpp"
#include "shell/environment.hpp"
#include "shell/run.hpp"
#include "shell/thread.hpp"
#include "shell/window_builder.hpp"
#include "shell/window_icon.hpp"
#include "url/url.hpp"
