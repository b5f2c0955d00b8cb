// The call into the runtime that creates the engine's environment, as Microsoft's loader makes
// it: the runtime's client library from the runtime folder our loader layer found, and its
// export CreateWebViewEnvironmentWithOptionsInternal (see webview2.com.hpp for what the shape
// of that export rests on).
#pragma once

#include <expected>

#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "win32/win32.engine_interface.hpp"

namespace shell::webview2 {

// The client library inside a runtime folder, for the processor this program runs on.
inline constexpr wchar_t kRuntimeClientLibrary[] = L"EBWebView\\x64\\EmbeddedBrowserWebView.dll";

// Starts creating the environment with the options' user data folder and `environment_options`;
// `handler` is called later, from the message loop. A library that cannot be loaded, a missing
// export and a refused call are runtime errors with the reason; the handler is then never
// called. The library stays loaded for the life of the process: the runtime's threads run in it.
std::expected<void, Error> start_environment_creation(
    const win32::EngineOptions& options, IUnknown* environment_options,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler);

}  // namespace shell::webview2
