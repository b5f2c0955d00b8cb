// Preparing a window's web view: the steps before the engine (data folder, runtime check and
// its dialog, browser arguments, language) and starting the engine in the window.
#pragma once

#include <windows.h>

#include <expected>
#include <memory>

#include "core/app/app_context.hpp"
#include "core/error.hpp"
#include "core/window/window_spec.hpp"
#include "win32/win32.engine_interface.hpp"
#include "win32/win32.later.hpp"
#include "win32/win32.platform.hpp"

namespace shell::win32 {

// 1. The data folder: FOLDERID_LocalAppData and the application identifier, created with its
//    parents when missing (a failure fails the window; an unresolvable known folder leaves the
//    engine's default place). 2. Without a runtime: the runtime-missing dialog, then the
//    runtime error. 3. Browser arguments and 4. the user's language.
std::expected<EngineOptions, Error> prepare_engine_options(const AppContext& context,
                                                           const RuntimeCheck& runtime);

// Tries the folder the engine keeps its data in and, when it cannot keep data, tells the user in
// a notice in front of `owner` as soon as the message loop runs (`later` holds it until then).
// Nothing is said of a folder the engine makes itself (a loader setting naming one that is not
// there yet).
void tell_about_data_folder(const EngineOptions& options, HWND owner, Later& later);

// Creates the engine in `window`, whose events go to `hooks`, and navigates to the window's
// external address.
std::expected<std::unique_ptr<Engine>, Error> start_engine(const WindowSpec& spec,
                                                           const EngineOptions& options,
                                                           backend::WebViewHooks hooks,
                                                           HWND window);

}  // namespace shell::win32
