/*
 * Answers the client's settings calls from one array of values. A property's getter or setter only
 * picks its slot and leaves the work to get or put, and put also logs the change. Nothing here
 * acts on a setting: the code that depends on one reads it back through the same getters, as
 * raise_script_dialog does.
 */
#include "settings.hpp"

#include "json_lines_log.hpp"

namespace fake_webview2 {

HRESULT Settings::get(Which which, BOOL* value) const {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = values_[which];
  return S_OK;
}

// The method argument becomes the record's name, so it has to be spelled like the client's call.
// Putting the value a setting already has is logged too.
HRESULT Settings::put(Which which, const char* method, BOOL value) {
  // Any nonzero BOOL is stored as TRUE: after a put of 5 the getter gives 1, and the record says
  // true.
  values_[which] = value ? TRUE : FALSE;
  Record("settings").text("name", method).flag("value", value != FALSE).write();
  return S_OK;
}

HRESULT Settings::get_IsScriptEnabled(BOOL* value) {
  return get(script, value);
}
HRESULT Settings::put_IsScriptEnabled(BOOL value) {
  return put(script, "put_IsScriptEnabled", value);
}
HRESULT Settings::get_IsWebMessageEnabled(BOOL* value) {
  return get(web_message, value);
}
HRESULT Settings::put_IsWebMessageEnabled(BOOL value) {
  return put(web_message, "put_IsWebMessageEnabled", value);
}
// While this is TRUE, as it is at the start, raise_script_dialog runs no ScriptDialogOpening
// handler and the page gets Cancel.
HRESULT Settings::get_AreDefaultScriptDialogsEnabled(BOOL* value) {
  return get(default_script_dialogs, value);
}
HRESULT Settings::put_AreDefaultScriptDialogsEnabled(BOOL value) {
  return put(default_script_dialogs, "put_AreDefaultScriptDialogsEnabled", value);
}
HRESULT Settings::get_IsStatusBarEnabled(BOOL* value) {
  return get(status_bar, value);
}
HRESULT Settings::put_IsStatusBarEnabled(BOOL value) {
  return put(status_bar, "put_IsStatusBarEnabled", value);
}
HRESULT Settings::get_AreDevToolsEnabled(BOOL* value) {
  return get(dev_tools, value);
}
HRESULT Settings::put_AreDevToolsEnabled(BOOL value) {
  return put(dev_tools, "put_AreDevToolsEnabled", value);
}
HRESULT Settings::get_AreDefaultContextMenusEnabled(BOOL* value) {
  return get(default_context_menus, value);
}
HRESULT Settings::put_AreDefaultContextMenusEnabled(BOOL value) {
  return put(default_context_menus, "put_AreDefaultContextMenusEnabled", value);
}
HRESULT Settings::get_AreHostObjectsAllowed(BOOL* value) {
  return get(host_objects, value);
}
HRESULT Settings::put_AreHostObjectsAllowed(BOOL value) {
  return put(host_objects, "put_AreHostObjectsAllowed", value);
}
HRESULT Settings::get_IsZoomControlEnabled(BOOL* value) {
  return get(zoom_control, value);
}
HRESULT Settings::put_IsZoomControlEnabled(BOOL value) {
  return put(zoom_control, "put_IsZoomControlEnabled", value);
}
HRESULT Settings::get_IsBuiltInErrorPageEnabled(BOOL* value) {
  return get(built_in_error_page, value);
}
HRESULT Settings::put_IsBuiltInErrorPageEnabled(BOOL value) {
  return put(built_in_error_page, "put_IsBuiltInErrorPageEnabled", value);
}

}  // namespace fake_webview2
