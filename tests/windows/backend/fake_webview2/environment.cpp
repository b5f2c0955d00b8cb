#include "environment.hpp"

#include <memory>

#include "caller_thread.hpp"
#include "com_strings.hpp"
#include "controller.hpp"
#include "json_lines_log.hpp"
#include "play_loop.hpp"
#include "resource_request.hpp"
#include "runtime_rules.hpp"

namespace fake_webview2 {
namespace {

// The version of the runtime the tests lay out (that of the executable they copy into it).
constexpr wchar_t kBrowserVersion[] = L"121.0.2277.83";

std::wstring window_title(HWND window) {
  wchar_t title[512] = {};
  const int length = GetWindowTextW(window, title, 512);
  return std::wstring(title, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace

HRESULT Environment::CreateCoreWebView2Controller(
    HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) {
  const bool is_window = parent != nullptr && IsWindow(parent);
  Record("create_controller")
      .flag("parent_is_window", is_window)
      .text("parent_title", is_window ? to_utf8(window_title(parent)) : std::string())
      .write();
  if (handler == nullptr) {
    return E_POINTER;
  }
  if (!is_window) {
    return E_INVALIDARG;
  }
  constexpr const char* kKind = "CreateCoreWebView2ControllerCompleted";
  if (controller_.kind == Outcome::Kind::never) {
    hold_forever(handler, kKind);
    return S_OK;
  }
  auto held = std::make_shared<Held<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>>(
      handler, kKind);
  post_later([held, parent, outcome = controller_, environment = Ref<Environment>(this)] {
    if (outcome.kind == Outcome::Kind::fail) {
      held->get()->Invoke(outcome.error, nullptr);
    } else {
      const auto controller = make<Controller>(parent, make<WebView>(environment.get(), parent));
      held->get()->Invoke(S_OK, controller.get());
    }
    held->reset();
  });
  return S_OK;
}

HRESULT Environment::CreateWebResourceResponse(IStream* content, int status_code,
                                               LPCWSTR reason_phrase, LPCWSTR headers,
                                               ICoreWebView2WebResourceResponse** response) {
  if (response == nullptr) {
    return E_POINTER;
  }
  *response = nullptr;
  if (called_from_another_thread("ICoreWebView2Environment::CreateWebResourceResponse")) {
    return RPC_E_WRONG_THREAD;
  }
  if (played_to_fail("ICoreWebView2Environment::CreateWebResourceResponse")) {
    return E_FAIL;
  }
  return make<WebResourceResponse>(content, status_code,
                                   reason_phrase == nullptr ? L"" : reason_phrase,
                                   headers == nullptr ? L"" : headers)
      .hand_out(response);
}

HRESULT Environment::get_BrowserVersionString(LPWSTR* version_info) {
  return hand_out(kBrowserVersion, version_info);
}

HRESULT Environment::add_NewBrowserVersionAvailable(IUnknown* handler,
                                                    EventRegistrationToken* token) {
  return events_.add("NewBrowserVersionAvailable", handler, token);
}

HRESULT Environment::remove_NewBrowserVersionAvailable(EventRegistrationToken token) {
  return events_.remove(token);
}

}  // namespace fake_webview2
