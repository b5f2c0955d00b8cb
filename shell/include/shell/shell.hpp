// The shell's public API in one include.
#pragma once

#include "core/app/app_context.hpp"
#include "core/error.hpp"
#include "shell/app.hpp"
#include "shell/builder.hpp"
#include "shell/environment.hpp"
#include "shell/run.hpp"
#include "shell/thread.hpp"
#include "shell/window_builder.hpp"
