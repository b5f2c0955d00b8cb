/*
 * Stands in for the WebView2 environment: a controller creation is recorded and checked at once,
 * then answered later by a posted call, with success, failure or silence chosen by call number.
 * The posted answer and the watch on the parent window share one PendingController, and whichever
 * reaches complete first uses up the handler, so the client hears once. Responses, the version
 * string and event registrations are answered within the call itself.
 */
#include "environment.hpp"

#include <memory>
#include <utility>

#include "caller_thread.hpp"
#include "com_strings.hpp"
#include "controller.hpp"
#include "json_lines_log.hpp"
#include "parent_watch.hpp"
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

// A controller's creation under way: answered once, by its completion or by the end of its
// window (parent_watch.hpp).
struct PendingController {
  // Empty once the client has been answered; complete reads that as "nothing left to do".
  Held<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> handler;
  HWND parent = nullptr;
  // The id of the watch on the parent, 0 once it has fired or been ended.
  std::uint64_t watch = 0;
  // Kept besides IsWindow, as Windows may give a destroyed window's handle to a new one.
  bool parent_gone = false;
};

void complete(const std::shared_ptr<PendingController>& pending, HRESULT result,
              ICoreWebView2Controller* controller) {
  if (!pending->handler) {
    return;
  }
  // When the parent's end led here, the watch callback has already set the id to 0.
  end_watch(std::exchange(pending->watch, 0));
  Record("controller_creation_completed")
      .number("result", static_cast<std::uint32_t>(result))
      .write();
  pending->handler.get()->Invoke(result, controller);
  pending->handler.reset();
}

// The creation's own answer, posted to the caller thread; a window that went meanwhile has
// made it E_ABORT.
void answer(const std::shared_ptr<PendingController>& pending, Outcome::Kind kind, HRESULT error,
            const Ref<Environment>& environment) {
  if (pending->parent_gone || !IsWindow(pending->parent)) {
    complete(pending, E_ABORT, nullptr);
  } else if (kind == Outcome::Kind::fail) {
    complete(pending, error, nullptr);
  } else {
    // This reference is dropped after the callback, so a client that keeps the controller must
    // take its own.
    const auto controller =
        make<Controller>(pending->parent, make<WebView>(environment.get(), pending->parent));
    complete(pending, S_OK, controller.get());
  }
}

}  // namespace

HRESULT Environment::CreateCoreWebView2Controller(
    HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) {
  // Shared by all environments of the process and raised before the checks: if the first call is
  // refused for a null handler, the next one is call 2.
  static int calls = 0;
  const int call = ++calls;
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
  remember_parent_window(parent);
  auto pending = std::make_shared<PendingController>();
  pending->handler = Held<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
      handler, "CreateCoreWebView2ControllerCompleted");
  pending->parent = parent;
  const bool late = current_play().abort_late;
  // The callback holds the pending creation, so the handler lives on even when no answer is posted
  // below.
  pending->watch = watch_window(parent, [pending, late] {
    pending->watch = 0;
    pending->parent_gone = true;
    Record("parent_destroyed_while_creating").text("step", "controller").flag("late", late).write();
    // Late, the abort is posted instead of called while the window is going; should the posted
    // answer run first, it sees parent_gone and aborts as well.
    if (late) {
      post_later([pending] { complete(pending, E_ABORT, nullptr); });
    } else {
      complete(pending, E_ABORT, nullptr);
    }
  });
  const CloseWhileCreating& close = current_play().close_while_creating;
  const bool closing = close.step == "controller" && close.call == call;
  if (closing) {
    // Posted, not sent, so the window closes from its message loop and not inside this call.
    PostMessageW(parent, WM_CLOSE, 0, 0);
  }
  const Outcome::Kind kind = controller_.of_call(call);
  // With nothing posted, only the end of the parent window can still answer the client.
  if (kind == Outcome::Kind::never || (closing && !close.answer_after_close)) {
    return S_OK;
  }
  // The captured reference keeps this environment alive until the answer, even if the client
  // releases it meanwhile.
  post_later([pending, kind, error = controller_.error, environment = Ref<Environment>(this)] {
    answer(pending, kind, error, environment);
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
  // A null phrase or null headers count as empty text.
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
