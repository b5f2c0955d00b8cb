// The texts of the client's own dialogs for a page's alert, confirm, prompt and beforeunload
// question, worded as the browser engine words its own ones, in English and German.
#pragma once

#include <string>
#include <string_view>

#include "core/ui_language/ui_language.hpp"

namespace shell {

enum class ScriptDialogKind {
  alert,       // a message and OK
  confirm,     // a message, OK and Cancel
  prompt,      // a message, a text field, OK and Cancel
  leave_page,  // the page's beforeunload: leave it or stay
};

struct ScriptDialogTexts {
  std::string title;    // "ops.example.org says", "Leave site?"
  std::string message;  // the page's message; the engine's warning for leave_page
  std::string accept_label;
  std::string cancel_label;  // empty: the dialog has no second button (alert)

  friend bool operator==(const ScriptDialogTexts&, const ScriptDialogTexts&) = default;
};

// The dialog for `kind` from the page at `page_url` with the page's `message` (a page's own
// text for leave_page is not shown, as browsers no longer show it). The site in the title is
// the page's host with a port of its own; a page without a host (about:blank, data:) is "this
// page".
ScriptDialogTexts script_dialog_texts(ScriptDialogKind kind, std::string_view page_url,
                                      std::string_view message, UiLanguage language);

}  // namespace shell
