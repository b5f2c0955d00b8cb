#include "core/closing/from_webview2.hpp"

namespace shell {

std::optional<ScriptDialogKind> script_dialog_kind_of_webview2(int kind) {
  switch (kind) {
    case 0:
      return ScriptDialogKind::alert;
    case 1:
      return ScriptDialogKind::confirm;
    case 2:
      return ScriptDialogKind::prompt;
    case 3:
      return ScriptDialogKind::leave_page;
    default:
      return std::nullopt;
  }
}

}  // namespace shell
