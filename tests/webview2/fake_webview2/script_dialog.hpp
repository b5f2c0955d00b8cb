// A page's JavaScript dialog (alert, confirm, prompt, beforeunload) as the runtime reports it
// with the default dialogs off: the ScriptDialogOpening args with their deferral, what the client
// answered, and the step that raises one:
//   {"script_dialog": "alert" | "confirm" | "prompt", "message": TEXT, "default_text": TEXT}
//                                                                    -> script_dialog_result
#pragma once

#include <functional>
#include <string>

#include "com_object.hpp"
#include "event_deferral.hpp"
#include "text/json.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

class WebView;

class ScriptDialogOpeningEventArgs final
    : public ComObject<ScriptDialogOpeningEventArgs, ICoreWebView2ScriptDialogOpeningEventArgs>,
      public Deferrable {
 public:
  static constexpr const char* kName = "ScriptDialogOpeningEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2ScriptDialogOpeningEventArgs};

  ScriptDialogOpeningEventArgs(std::wstring uri, int kind, std::wstring message,
                               std::wstring default_text)
      : uri_(std::move(uri)),
        kind_(kind),
        message_(std::move(message)),
        default_text_(std::move(default_text)) {}

  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE get_Kind(COREWEBVIEW2_SCRIPT_DIALOG_KIND* kind) override;
  HRESULT STDMETHODCALLTYPE get_Message(LPWSTR* message) override;
  HRESULT STDMETHODCALLTYPE Accept() override;
  HRESULT STDMETHODCALLTYPE get_DefaultText(LPWSTR* default_text) override;
  HRESULT STDMETHODCALLTYPE get_ResultText(LPWSTR* result_text) override;
  HRESULT STDMETHODCALLTYPE put_ResultText(LPCWSTR result_text) override;
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override;

  int kind() const { return kind_; }
  bool accepted() const { return accepted_; }
  const std::wstring& result_text() const { return result_text_; }
  // The answer is final once the handlers returned without a deferral or the deferral completed.
  void answered() { answered_ = true; }

 private:
  std::wstring uri_;
  int kind_;
  std::wstring message_;
  std::wstring default_text_;
  std::wstring result_text_;
  bool accepted_ = false;
  bool answered_ = false;
};

// Raises ScriptDialogOpening of `kind` on `view` for its current page; `done` runs with the
// args once the client's answer is final (at once when the runtime shows its own dialog or no
// handler is there: then the answer is Cancel).
void raise_script_dialog(WebView& view, int kind, std::wstring message, std::wstring default_text,
                         std::function<void(const ScriptDialogOpeningEventArgs&)> done);

// The play step; true when it is over, false when it ends later by itself (a deferral).
bool script_dialog_step(WebView& view, const text::JsonObject& step);

}  // namespace fake_webview2
