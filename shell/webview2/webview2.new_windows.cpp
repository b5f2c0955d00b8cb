#include "webview2/webview2.new_windows.hpp"

#include <string>

#include "core/navigation/from_webview2.hpp"
#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.navigation.hpp"
#include "webview2/webview2.web_view_setup.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

using RequestedHandler = Callback<ICoreWebView2NewWindowRequestedEventHandler,
                                  IID_ICoreWebView2NewWindowRequestedEventHandler, ICoreWebView2*,
                                  ICoreWebView2NewWindowRequestedEventArgs*>;

bool flag(ICoreWebView2WindowFeatures* features,
          HRESULT (STDMETHODCALLTYPE ICoreWebView2WindowFeatures::*get)(BOOL*), bool fallback) {
  BOOL value = fallback ? TRUE : FALSE;
  if (FAILED((features->*get)(&value)))
    return fallback;
  return value != FALSE;
}

// The features as the runtime reports them. It has no location bar or resizability of its own
// to report, so those keep their defaults; Left and Top count only with HasPosition, Width and
// Height only with HasSize.
WindowFeatures read_features(ICoreWebView2NewWindowRequestedEventArgs* args) {
  WindowFeatures features;
  ComPtr<ICoreWebView2WindowFeatures> reported;
  if (FAILED(args->get_WindowFeatures(reported.put())) || !reported)
    return features;
  ICoreWebView2WindowFeatures* given = reported.get();
  if (flag(given, &ICoreWebView2WindowFeatures::get_HasSize, false)) {
    UINT32 width = 0;
    UINT32 height = 0;
    if (SUCCEEDED(given->get_Width(&width)) && SUCCEEDED(given->get_Height(&height)))
      features.size = LogicalSize{static_cast<double>(width), static_cast<double>(height)};
  }
  features.position = flag(given, &ICoreWebView2WindowFeatures::get_HasPosition, false);
  features.menubar = flag(given, &ICoreWebView2WindowFeatures::get_ShouldDisplayMenuBar, true);
  features.statusbar = flag(given, &ICoreWebView2WindowFeatures::get_ShouldDisplayStatus, true);
  features.toolbar = flag(given, &ICoreWebView2WindowFeatures::get_ShouldDisplayToolbar, true);
  features.scrollbars =
      flag(given, &ICoreWebView2WindowFeatures::get_ShouldDisplayScrollBars, true);
  return features;
}

}  // namespace

NewWindowRouter::NewWindowRouter(ICoreWebView2* webview, const backend::NavigationHooks& hooks,
                                 UiQueue& queue, OpenPopup open_popup)
    : webview_(ComPtr<ICoreWebView2>::share(webview)),
      hooks_(hooks),
      queue_(queue),
      open_popup_(std::move(open_popup)) {}

std::expected<std::unique_ptr<NewWindowRouter>, Error> NewWindowRouter::start(
    ICoreWebView2* webview, const backend::NavigationHooks& hooks, UiQueue& queue,
    OpenPopup open_popup) {
  std::unique_ptr<NewWindowRouter> router(
      new NewWindowRouter(webview, hooks, queue, std::move(open_popup)));
  NewWindowRouter* self = router.get();
  auto handler = ComPtr<RequestedHandler>::adopt(
      new RequestedHandler([self](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
        return self->on_requested(args);
      }));
  auto subscription = Subscription::add(webview, &ICoreWebView2::add_NewWindowRequested,
                                        &ICoreWebView2::remove_NewWindowRequested, handler);
  if (!subscription)
    return std::unexpected(step_failed("following the pages' new windows", subscription.error()));
  router->requested_ = std::move(*subscription);
  return router;
}

NewWindowRouter::~NewWindowRouter() = default;

HRESULT NewWindowRouter::on_requested(ICoreWebView2NewWindowRequestedEventArgs* args) {
  CoTaskString uri;
  if (args == nullptr || FAILED(args->get_Uri(uri.put())))
    return E_INVALIDARG;
  BOOL user_initiated = FALSE;
  args->get_IsUserInitiated(&user_initiated);
  const std::string url = win32::from_wide_lossy(uri.value());
  const PopupWindow popup =
      hooks_.new_window ? hooks_.new_window(read_features(args)) : PopupWindow{};
  const NavigationRequest request{
      url, reported_new_window_cause(user_initiated != FALSE, popup.popup_features),
      NavigationTarget::new_window, popup.popup_features};
  const NavigationVerdict verdict =
      hooks_.decide ? hooks_.decide(request) : NavigationVerdict::refuse;
  if (verdict == NavigationVerdict::open_popup && open_popup_) {
    open_popup_(args, popup);
    return S_OK;
  }
  // Handled without a new window: no window opens, and the page's window.open gets a window
  // that is closed at once.
  args->put_Handled(TRUE);
  hand_over_if_sent_out(hooks_, queue_, verdict, url);
  return S_OK;
}

}  // namespace shell::webview2
