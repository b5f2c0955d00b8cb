#include "win32/win32.script_dialog.hpp"

#include <commctrl.h>

#include <vector>

#include "win32/win32.task_dialog.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

constexpr int kTextField = 102;
constexpr int kMessage = 103;

// The predefined window classes of a dialog template, by their atoms.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// The page's question whether to leave focuses Cancel, so Enter loses nothing; the others OK.
ScriptDialogAnswer ask_in_task_dialog(HWND owner, ScriptDialogKind kind,
                                      const ScriptDialogTexts& texts) {
  return {ask_yes_or_no(owner, texts.title, texts.message, texts.accept_label, texts.cancel_label,
                        /*yes_focused=*/kind != ScriptDialogKind::leave_page),
          {}};
}

// A dialog template in memory (DLGTEMPLATE and its DLGITEMTEMPLATEs), built WORD by WORD.
class DialogTemplate {
 public:
  DialogTemplate(const std::wstring& title, short width, short height, WORD items) {
    add_dword(DS_MODALFRAME | DS_SHELLFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    add_dword(0);
    words_.push_back(items);
    for (short value : {short{0}, short{0}, width, height})
      words_.push_back(static_cast<WORD>(value));
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the dialog class
    add_text(title);
    words_.push_back(8);  // point size of the shell's dialog font
    add_text(L"MS Shell Dlg 2");
  }

  void add_item(DWORD style, short x, short y, short width, short height, WORD id, WORD class_atom,
                const std::wstring& text) {
    if (words_.size() % 2 != 0)
      words_.push_back(0);  // each item starts on a DWORD
    add_dword(style | WS_CHILD | WS_VISIBLE);
    add_dword(0);
    for (short value : {x, y, width, height})
      words_.push_back(static_cast<WORD>(value));
    words_.push_back(id);
    words_.push_back(0xFFFF);
    words_.push_back(class_atom);
    add_text(text);
    words_.push_back(0);  // no creation data
  }

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void add_dword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void add_text(const std::wstring& text) {
    for (wchar_t c : text)
      words_.push_back(static_cast<WORD>(c));
    words_.push_back(0);
  }

  std::vector<WORD> words_;
};

struct PromptState {
  const std::wstring* default_text;
  std::wstring result;
};

INT_PTR CALLBACK prompt_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      const auto* state = reinterpret_cast<const PromptState*>(lparam);
      HWND field = GetDlgItem(dialog, kTextField);
      SetWindowTextW(field, state->default_text->c_str());
      SendMessageW(field, EM_SETSEL, 0, -1);
      SetFocus(field);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        auto* state = reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        HWND field = GetDlgItem(dialog, kTextField);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
        state->result = std::move(text);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

ScriptDialogAnswer ask_for_text(HWND owner, const ScriptDialogTexts& texts,
                                std::string_view default_text) {
  const auto title = to_wide(texts.title);
  const auto message = to_wide(texts.message);
  const auto accept = to_wide(texts.accept_label);
  const auto cancel = to_wide(texts.cancel_label);
  const auto initial = to_wide(default_text);
  if (!title || !message || !accept || !cancel || !initial)
    return {};
  // Sizes in dialog units: the message above the field, the two buttons below it.
  DialogTemplate layout(*title, 260, 84, 4);
  layout.add_item(SS_LEFT | SS_NOPREFIX, 8, 8, 244, 24, kMessage, kStaticClass, *message);
  layout.add_item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 38, 244, 14, kTextField, kEditClass,
                  L"");
  layout.add_item(WS_TABSTOP | BS_DEFPUSHBUTTON, 146, 62, 50, 14, IDOK, kButtonClass, *accept);
  layout.add_item(WS_TABSTOP | BS_PUSHBUTTON, 202, 62, 50, 14, IDCANCEL, kButtonClass, *cancel);
  PromptState state{&*initial, {}};
  const INT_PTR closed =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.get(), owner, prompt_procedure,
                              reinterpret_cast<LPARAM>(&state));
  if (closed != IDOK)
    return {};
  return {true, from_wide_lossy(state.result)};
}

}  // namespace

ScriptDialogAnswer show_script_dialog(HWND owner, ScriptDialogKind kind,
                                      const ScriptDialogTexts& texts,
                                      std::string_view default_text) {
  return kind == ScriptDialogKind::prompt ? ask_for_text(owner, texts, default_text)
                                          : ask_in_task_dialog(owner, kind, texts);
}

}  // namespace shell::win32
