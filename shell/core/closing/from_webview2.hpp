// WebView2's kinds of script dialog (ScriptDialogOpening's Kind) as the client's. The numbers
// are the documented values of COREWEBVIEW2_SCRIPT_DIALOG_KIND, so the core needs no header of
// the engine: 0 alert, 1 confirm, 2 prompt, 3 beforeunload.
#pragma once

#include <optional>

#include "core/closing/script_dialog_texts.hpp"

namespace shell {

// Nothing for a value this client does not know (a newer runtime's): such a dialog is answered
// Cancel without being shown.
std::optional<ScriptDialogKind> script_dialog_kind_of_webview2(int kind);

}  // namespace shell
