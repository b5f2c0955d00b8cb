// A page's alert, confirm, prompt and beforeunload question on WebView2, in the client's own
// dialogs: with the runtime's default dialogs off, ScriptDialogOpening reports each one. The
// dialog never opens inside the runtime's handler (no modal loop there): the handler takes the
// event's deferral and the dialog comes after it, one at a time in the order they came; the
// answer is set on the event's args (Accept for OK or Leave, the prompt's text) and the deferral
// completed once. The beforeunload question is also told to the window's close flow, which
// follows the page's answer.
#pragma once

#include <windows.h>

#include <deque>
#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "core/closing/script_dialog_texts.hpp"
#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.subscription.hpp"
#include "win32/win32.later.hpp"

namespace shell::webview2 {

// The page's beforeunload question: it is about to be shown, and how the user answered it.
struct LeaveQuestion {
  std::function<void()> shown;
  std::function<void(bool left)> answered;
};

class ScriptDialogs {
 public:
  // `window` owns the dialogs; they speak `language`.
  static std::expected<std::unique_ptr<ScriptDialogs>, Error> start(ICoreWebView2* webview,
                                                                    HWND window,
                                                                    UiLanguage language,
                                                                    LeaveQuestion leave);
  // The dialogs still waiting are answered Cancel.
  ~ScriptDialogs();
  ScriptDialogs(const ScriptDialogs&) = delete;
  ScriptDialogs& operator=(const ScriptDialogs&) = delete;

 private:
  struct Open {
    ComPtr<ICoreWebView2ScriptDialogOpeningEventArgs> args;
    ComPtr<ICoreWebView2Deferral> deferral;
    ScriptDialogKind kind;
    ScriptDialogTexts texts;
    std::string default_text;
  };

  ScriptDialogs(HWND window, UiLanguage language, LeaveQuestion leave)
      : window_(window), language_(language), leave_(std::move(leave)) {}
  HRESULT on_opening(ICoreWebView2ScriptDialogOpeningEventArgs* args);
  void show_next();
  void answer(Open& open, bool accepted, const std::string& text);

  HWND window_;
  UiLanguage language_;
  LeaveQuestion leave_;
  std::deque<Open> waiting_;
  bool showing_ = false;
  win32::Later next_;
  // Shared with a dialog that is open: the web view, and this with it, may go while it waits.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Subscription opening_;
};

}  // namespace shell::webview2
