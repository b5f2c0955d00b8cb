#include "webview2/webview2.script_dialogs.hpp"

#include <chrono>
#include <optional>
#include <utility>

#include "core/closing/from_webview2.hpp"
#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.web_view_setup.hpp"
#include "win32/win32.script_dialog.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

using OpeningHandler = Callback<ICoreWebView2ScriptDialogOpeningEventHandler,
                                IID_ICoreWebView2ScriptDialogOpeningEventHandler, ICoreWebView2*,
                                ICoreWebView2ScriptDialogOpeningEventArgs*>;

// The core's numbers are the documented ones.
static_assert(COREWEBVIEW2_SCRIPT_DIALOG_KIND_ALERT == 0 &&
              COREWEBVIEW2_SCRIPT_DIALOG_KIND_CONFIRM == 1 &&
              COREWEBVIEW2_SCRIPT_DIALOG_KIND_PROMPT == 2 &&
              COREWEBVIEW2_SCRIPT_DIALOG_KIND_BEFOREUNLOAD == 3);

std::string text_of(
    HRESULT (STDMETHODCALLTYPE ICoreWebView2ScriptDialogOpeningEventArgs::*get)(LPWSTR*),
    ICoreWebView2ScriptDialogOpeningEventArgs* args) {
  CoTaskString text;
  if (FAILED((args->*get)(text.put())))
    return {};
  return win32::from_wide_lossy(text.value());
}

}  // namespace

std::expected<std::unique_ptr<ScriptDialogs>, Error> ScriptDialogs::start(ICoreWebView2* webview,
                                                                          HWND window,
                                                                          UiLanguage language,
                                                                          LeaveQuestion leave) {
  std::unique_ptr<ScriptDialogs> dialogs(new ScriptDialogs(window, language, std::move(leave)));
  ScriptDialogs* self = dialogs.get();
  auto handler = ComPtr<OpeningHandler>::adopt(
      new OpeningHandler([self](ICoreWebView2*, ICoreWebView2ScriptDialogOpeningEventArgs* args) {
        return self->on_opening(args);
      }));
  auto subscription = Subscription::add(webview, &ICoreWebView2::add_ScriptDialogOpening,
                                        &ICoreWebView2::remove_ScriptDialogOpening, handler);
  if (!subscription)
    return std::unexpected(step_failed("following the pages' dialogs", subscription.error()));
  dialogs->opening_ = std::move(*subscription);
  return dialogs;
}

ScriptDialogs::~ScriptDialogs() {
  *alive_ = false;
  opening_ = Subscription();
  for (Open& open : waiting_)
    open.deferral->Complete();
}

HRESULT ScriptDialogs::on_opening(ICoreWebView2ScriptDialogOpeningEventArgs* args) {
  if (args == nullptr)
    return S_OK;
  COREWEBVIEW2_SCRIPT_DIALOG_KIND reported = COREWEBVIEW2_SCRIPT_DIALOG_KIND_ALERT;
  // A dialog we do not know, or that would have to be answered inside this handler, is
  // answered Cancel at once: the page goes on, and a page that asked to leave stays.
  if (FAILED(args->get_Kind(&reported)))
    return S_OK;
  const std::optional<ScriptDialogKind> known = script_dialog_kind_of_webview2(reported);
  if (!known)
    return S_OK;
  const ScriptDialogKind kind = *known;
  Open open{ComPtr<ICoreWebView2ScriptDialogOpeningEventArgs>::share(args), {}, kind, {}, {}};
  if (FAILED(args->GetDeferral(open.deferral.put())) || !open.deferral) {
    if (kind == ScriptDialogKind::leave_page && leave_.shown && leave_.answered) {
      leave_.shown();
      leave_.answered(false);
    }
    return S_OK;
  }
  open.texts = script_dialog_texts(
      kind, text_of(&ICoreWebView2ScriptDialogOpeningEventArgs::get_Uri, args),
      text_of(&ICoreWebView2ScriptDialogOpeningEventArgs::get_Message, args), language_);
  if (kind == ScriptDialogKind::prompt)
    open.default_text = text_of(&ICoreWebView2ScriptDialogOpeningEventArgs::get_DefaultText, args);
  if (kind == ScriptDialogKind::leave_page && leave_.shown)
    leave_.shown();
  waiting_.push_back(std::move(open));
  if (!showing_)
    next_.start(std::chrono::milliseconds(0), [this] { show_next(); });
  return S_OK;
}

void ScriptDialogs::show_next() {
  if (showing_ || waiting_.empty())
    return;
  Open open = std::move(waiting_.front());
  waiting_.pop_front();
  showing_ = true;
  const std::shared_ptr<bool> alive = alive_;
  const win32::ScriptDialogAnswer given =
      win32::show_script_dialog(window_, open.kind, open.texts, open.default_text);
  if (!*alive) {
    // The web view went while the dialog was open: nobody waits for the answer any more.
    open.deferral->Complete();
    return;
  }
  showing_ = false;
  answer(open, given.accepted, given.text);
  if (!waiting_.empty())
    next_.start(std::chrono::milliseconds(0), [this] { show_next(); });
}

void ScriptDialogs::answer(Open& open, bool accepted, const std::string& text) {
  // An alert has nothing to accept: its OK only closes it.
  if (accepted && open.kind != ScriptDialogKind::alert) {
    if (open.kind == ScriptDialogKind::prompt)
      open.args->put_ResultText(win32::to_wide(text).value_or(L"").c_str());
    open.args->Accept();
  }
  open.deferral->Complete();
  if (open.kind == ScriptDialogKind::leave_page && leave_.answered)
    leave_.answered(accepted);
}

}  // namespace shell::webview2
