// ICoreWebView2Settings: every setting starts at the runtime's default (all on) and each put is
// recorded as {"event":"settings","name":"put_...","value":bool}.
#pragma once

#include <array>

#include "com_object.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

// A WebView makes its own object in its constructor and hands it out from get_Settings, so a
// change on one view does not reach another. There is no lock around the values, so calls must not
// overlap from several threads.
class Settings final : public ComObject<Settings, ICoreWebView2Settings> {
 public:
  static constexpr const char* kName = "Settings";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2Settings};

  HRESULT STDMETHODCALLTYPE get_IsScriptEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsWebMessageEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_AreDefaultScriptDialogsEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsStatusBarEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_AreDevToolsEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_AreDefaultContextMenusEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_AreHostObjectsAllowed(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsZoomControlEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsBuiltInErrorPageEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL value) override;

 private:
  // The enumerators are indexes into values_, so they have to run from 0 without gaps. count stays
  // last, which makes it the number of settings, 9 here; a new setting goes before it.
  enum Which {
    script,
    web_message,
    default_script_dialogs,
    status_bar,
    dev_tools,
    default_context_menus,
    host_objects,
    zoom_control,
    built_in_error_page,
    count
  };

  HRESULT get(Which which, BOOL* value) const;
  // Callers pass the enumerator and the method's name separately, and nothing checks that the two
  // belong together.
  HRESULT put(Which which, const char* method, BOOL value);

  // A std::array fills missing initialisers with 0, which is FALSE, so a setting added to the enum
  // needs its own TRUE here to start on.
  std::array<BOOL, count> values_{TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE};
};

}  // namespace fake_webview2
