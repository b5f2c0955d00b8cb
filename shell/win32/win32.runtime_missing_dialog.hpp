// The task dialog shown when no WebView2 runtime can be used.
#pragma once

namespace shell::win32 {

// Shows the dialog without an owner and returns when the user closes it. A click on the link
// opens it in the default browser and leaves the dialog open. Returns false when the dialog
// could not be shown at all (the caller fails the same way either way).
bool show_runtime_missing_dialog();

}  // namespace shell::win32
