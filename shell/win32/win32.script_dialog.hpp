// The client's own dialogs for a page's alert, confirm, prompt and beforeunload question, owned
// by the window: a task dialog with the texts' buttons, and for prompt (a task dialog takes no
// text) a small dialog of ours with a text field.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/closing/script_dialog_texts.hpp"

namespace shell::win32 {

struct ScriptDialogAnswer {
  bool accepted = false;  // OK or Leave; false for Cancel and for a dialog closed otherwise
  std::string text;       // the text field's content when accepted (prompt)
};

// Shows the dialog of `kind` and waits for the answer (a modal loop runs meanwhile). A prompt's
// field starts with `default_text`. A leave question's focused button is Cancel, so Enter alone
// loses nothing; a dialog that cannot be shown answers Cancel.
ScriptDialogAnswer show_script_dialog(HWND owner, ScriptDialogKind kind,
                                      const ScriptDialogTexts& texts,
                                      std::string_view default_text);

}  // namespace shell::win32
