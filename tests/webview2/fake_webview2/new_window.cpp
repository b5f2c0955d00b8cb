#include "new_window.hpp"

#include "broken_rule.hpp"
#include "com_strings.hpp"
#include "json_lines_log.hpp"
#include "play_file.hpp"
#include "view_registry.hpp"
#include "web_view.hpp"

namespace fake_webview2 {
namespace {

HRESULT give(BOOL* out, bool value) {
  if (out == nullptr) {
    return E_POINTER;
  }
  *out = value ? TRUE : FALSE;
  return S_OK;
}

HRESULT give(UINT32* out, UINT32 value) {
  if (out == nullptr) {
    return E_POINTER;
  }
  *out = value;
  return S_OK;
}

bool flag_or(const text::JsonObject& object, std::string_view name, bool fallback) {
  const auto found = object.find(name);
  if (found == object.end()) {
    return fallback;
  }
  const bool* value = std::get_if<bool>(&found->second.data);
  return value != nullptr ? *value : fallback;
}

std::int64_t client_width(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client.right;
}

std::int64_t client_height(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client.bottom;
}

std::string title_of(HWND window) {
  wchar_t title[512] = {};
  const int length = GetWindowTextW(window, title, 512);
  return to_utf8(std::wstring_view(title, length > 0 ? static_cast<std::size_t>(length) : 0));
}

}  // namespace

Features read_features(const text::JsonObject* given) {
  Features features;
  if (given == nullptr) {
    return features;
  }
  const auto width = integer_field(*given, "width");
  const auto height = integer_field(*given, "height");
  if (width && height) {
    features.has_size = true;
    features.width = static_cast<UINT32>(*width);
    features.height = static_cast<UINT32>(*height);
  }
  const auto left = integer_field(*given, "left");
  const auto top = integer_field(*given, "top");
  if (left && top) {
    features.has_position = true;
    features.left = static_cast<UINT32>(*left);
    features.top = static_cast<UINT32>(*top);
  }
  features.menubar = flag_or(*given, "menubar", true);
  features.status = flag_or(*given, "status", true);
  features.toolbar = flag_or(*given, "toolbar", true);
  features.scrollbars = flag_or(*given, "scrollbars", true);
  return features;
}

HRESULT WindowFeatures::get_HasPosition(BOOL* value) {
  return give(value, features_.has_position);
}
HRESULT WindowFeatures::get_HasSize(BOOL* value) {
  return give(value, features_.has_size);
}
HRESULT WindowFeatures::get_Left(UINT32* value) {
  return give(value, features_.left);
}
HRESULT WindowFeatures::get_Top(UINT32* value) {
  return give(value, features_.top);
}
HRESULT WindowFeatures::get_Height(UINT32* value) {
  return give(value, features_.height);
}
HRESULT WindowFeatures::get_Width(UINT32* value) {
  return give(value, features_.width);
}
HRESULT WindowFeatures::get_ShouldDisplayMenuBar(BOOL* value) {
  return give(value, features_.menubar);
}
HRESULT WindowFeatures::get_ShouldDisplayStatus(BOOL* value) {
  return give(value, features_.status);
}
HRESULT WindowFeatures::get_ShouldDisplayToolbar(BOOL* value) {
  return give(value, features_.toolbar);
}
HRESULT WindowFeatures::get_ShouldDisplayScrollBars(BOOL* value) {
  return give(value, features_.scrollbars);
}

NewWindowRequestedEventArgs::NewWindowRequestedEventArgs(WebView* opener, std::wstring uri,
                                                         bool user_initiated, Features features)
    : opener_(opener), uri_(std::move(uri)), user_initiated_(user_initiated), features_(features) {}

HRESULT NewWindowRequestedEventArgs::get_Uri(LPWSTR* uri) {
  return hand_out(uri_, uri);
}

HRESULT NewWindowRequestedEventArgs::put_NewWindow(ICoreWebView2* new_window) {
  WebView* given = known_view(new_window);
  if (given == nullptr) {
    Record("new_window_given").flag("ours", false).write();
    return E_INVALIDARG;
  }
  if (new_window_) {
    // Once set, the new window cannot change.
    return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
  }
  new_window_ = Ref<WebView>(given);
  // The IDL, put_NewWindow: the CoreWebView2 given "should not have been navigated
  // previously"; "The methods which should affect the new web contents like
  // AddScriptToExecuteOnDocumentCreated has to be called and completed before setting
  // NewWindow. Other methods which should affect the new web contents like
  // add_WebResourceRequested have to be called after setting NewWindow."
  if (given->navigated()) {
    rule_broken("a new window is not navigated before it has loaded")
        .text("call", "put_NewWindow")
        .write();
  }
  if (given->scripts_answered() < given->scripts_added()) {
    rule_broken("a new window's scripts are added and completed before NewWindow")
        .number("scripts_added", given->scripts_added())
        .number("scripts_completed", given->scripts_answered())
        .write();
  }
  if (given->filter_count() > 0 || !given->handlers("WebResourceRequested").empty()) {
    rule_broken("a new window's resource handlers and filters come after NewWindow")
        .number("filters", static_cast<std::int64_t>(given->filter_count()))
        .number("handlers",
                static_cast<std::int64_t>(given->handlers("WebResourceRequested").size()))
        .write();
  }
  given->given_as_new_window();
  HWND parent = given->parent();
  BOOL devtools = TRUE;
  BOOL host_objects = TRUE;
  given->settings()->get_AreDevToolsEnabled(&devtools);
  given->settings()->get_AreHostObjectsAllowed(&host_objects);
  Record("new_window_given")
      .flag("ours", true)
      .flag("same_environment", given->environment() == opener_->environment())
      .flag("navigated_before", given->navigated())
      .flag("owned_by_opener_window", GetWindow(parent, GW_OWNER) == opener_->parent())
      .text("parent_title", title_of(parent))
      .number("parent_client_width", client_width(parent))
      .number("parent_client_height", client_height(parent))
      .flag("dev_tools", devtools != FALSE)
      .flag("host_objects", host_objects != FALSE)
      .number("filters_before", static_cast<std::int64_t>(given->filter_count()))
      .number("scripts_before", given->scripts_added())
      .write();
  return S_OK;
}

HRESULT NewWindowRequestedEventArgs::get_NewWindow(ICoreWebView2** new_window) {
  return new_window_.hand_out(new_window);
}

HRESULT NewWindowRequestedEventArgs::put_Handled(BOOL handled) {
  handled_ = handled != FALSE;
  return S_OK;
}

HRESULT NewWindowRequestedEventArgs::get_Handled(BOOL* handled) {
  return give(handled, handled_);
}

HRESULT NewWindowRequestedEventArgs::get_IsUserInitiated(BOOL* is_user_initiated) {
  return give(is_user_initiated, user_initiated_);
}

HRESULT NewWindowRequestedEventArgs::GetDeferral(ICoreWebView2Deferral** deferral) {
  return get_deferral(deferral, "NewWindowRequested");
}

HRESULT NewWindowRequestedEventArgs::get_WindowFeatures(ICoreWebView2WindowFeatures** value) {
  return make<WindowFeatures>(features_).hand_out(value);
}

WebView* NewWindowRequestedEventArgs::new_window() const {
  return new_window_.get();
}

}  // namespace fake_webview2
