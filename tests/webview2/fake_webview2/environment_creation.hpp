// What the runtime's export does: reads the client's environment options, records the call and
// makes the environment as the play file says, answering later on the caller thread.
#pragma once

#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

HRESULT create_environment(
    BOOL always_true, int runtime_type, PCWSTR user_data_folder, IUnknown* environment_options,
    shell::webview2::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler);

}  // namespace fake_webview2
