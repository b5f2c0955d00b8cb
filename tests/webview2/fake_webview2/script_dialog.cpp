#include "script_dialog.hpp"

#include <memory>

#include "broken_rule.hpp"
#include "caller_thread.hpp"
#include "com_strings.hpp"
#include "json_lines_log.hpp"
#include "play_file.hpp"
#include "play_loop.hpp"
#include "view_registry.hpp"
#include "web_view.hpp"

namespace fake_webview2 {
namespace {

void record_result(WebView& view, const ScriptDialogOpeningEventArgs& args) {
  Record("script_dialog_result")
      .text("view", label_of(&view))
      .number("kind", args.kind())
      .flag("accepted", args.accepted())
      .text("result_text", to_utf8(args.result_text()))
      .flag("deferred", args.deferred())
      .flag("completed_on_caller_thread", args.completed_on_caller_thread())
      .write();
}

int kind_named(const std::string& name) {
  if (name == "confirm")
    return COREWEBVIEW2_SCRIPT_DIALOG_KIND_CONFIRM;
  if (name == "prompt")
    return COREWEBVIEW2_SCRIPT_DIALOG_KIND_PROMPT;
  if (name == "beforeunload")
    return COREWEBVIEW2_SCRIPT_DIALOG_KIND_BEFOREUNLOAD;
  return COREWEBVIEW2_SCRIPT_DIALOG_KIND_ALERT;
}

}  // namespace

HRESULT ScriptDialogOpeningEventArgs::get_Uri(LPWSTR* uri) {
  return hand_out(uri_, uri);
}

HRESULT ScriptDialogOpeningEventArgs::get_Kind(COREWEBVIEW2_SCRIPT_DIALOG_KIND* kind) {
  if (kind == nullptr)
    return E_POINTER;
  *kind = static_cast<COREWEBVIEW2_SCRIPT_DIALOG_KIND>(kind_);
  return S_OK;
}

HRESULT ScriptDialogOpeningEventArgs::get_Message(LPWSTR* message) {
  return hand_out(message_, message);
}

// IDL, ICoreWebView2ScriptDialogOpeningEventArgs::Accept: "The host may run this to respond
// with OK to confirm, prompt, and beforeunload dialogs. Do not run this method to indicate
// cancel." An answer given after the deferral was completed reaches no page.
HRESULT ScriptDialogOpeningEventArgs::Accept() {
  if (answered_) {
    rule_broken("Accept after the dialog's answer was final").write();
    return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
  }
  accepted_ = true;
  return S_OK;
}

HRESULT ScriptDialogOpeningEventArgs::get_DefaultText(LPWSTR* default_text) {
  return hand_out(default_text_, default_text);
}

HRESULT ScriptDialogOpeningEventArgs::get_ResultText(LPWSTR* result_text) {
  return hand_out(result_text_, result_text);
}

// IDL, ResultText: "The return value from the JavaScript prompt function if Accept is run. This
// value is ignored for dialog kinds other than prompt."
HRESULT ScriptDialogOpeningEventArgs::put_ResultText(LPCWSTR result_text) {
  if (answered_) {
    rule_broken("ResultText after the dialog's answer was final").write();
    return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
  }
  result_text_ = result_text != nullptr ? result_text : L"";
  return S_OK;
}

HRESULT ScriptDialogOpeningEventArgs::GetDeferral(ICoreWebView2Deferral** deferral) {
  return get_deferral(deferral, "ScriptDialogOpening");
}

void raise_script_dialog(WebView& view, int kind, std::wstring message, std::wstring default_text,
                         std::function<void(const ScriptDialogOpeningEventArgs&)> done) {
  const auto args = make<ScriptDialogOpeningEventArgs>(view.source(), kind, std::move(message),
                                                       std::move(default_text));
  BOOL defaults = TRUE;
  view.settings()->get_AreDefaultScriptDialogsEnabled(&defaults);
  const auto handlers = view.handlers("ScriptDialogOpening");
  // IDL, add_ScriptDialogOpening: "This event only triggers if the
  // `ICoreWebView2Settings::AreDefaultScriptDialogsEnabled` property is set to `FALSE`." With
  // the runtime's own dialog (which the double cannot answer) or no handler, the page gets
  // Cancel.
  if (defaults != FALSE || handlers.empty()) {
    Record("script_dialog_not_raised")
        .text("view", label_of(&view))
        .number("kind", kind)
        .flag("default_dialogs", defaults != FALSE)
        .write();
    args->answered();
    done(*args.get());
    return;
  }
  const Ref<WebView> kept(&view);
  args->when_completed([args, kept, done] {
    args->answered();
    record_result(*kept.get(), *args.get());
    done(*args.get());
  });
  // "Threading model for WebView2 apps": nested message loops and modal UI inside an event
  // handler are not supported. A task posted before the handlers run that has run by the time
  // they return was dispatched by a message loop inside them.
  auto probe = std::make_shared<bool>(false);
  post_later([probe] { *probe = true; });
  for (const auto& handler : handlers) {
    static_cast<ICoreWebView2ScriptDialogOpeningEventHandler*>(handler.get())
        ->Invoke(&view, args.get());
  }
  if (*probe)
    rule_broken("a message loop ran inside the ScriptDialogOpening handler").write();
  if (args->deferred())
    return;
  args->when_completed(nullptr);
  args->answered();
  record_result(view, *args.get());
  done(*args.get());
}

bool script_dialog_step(WebView& view, const text::JsonObject& step) {
  const int kind = kind_named(string_field(step, "script_dialog").value_or("alert"));
  auto finished = std::make_shared<bool>(false);
  auto ran_inside = std::make_shared<bool>(true);
  raise_script_dialog(view, kind, to_wide(string_field(step, "message").value_or("")),
                      to_wide(string_field(step, "default_text").value_or("")),
                      [finished, ran_inside](const ScriptDialogOpeningEventArgs&) {
                        *finished = true;
                        if (!*ran_inside)
                          step_finished();
                      });
  *ran_inside = false;
  return *finished;
}

}  // namespace fake_webview2
