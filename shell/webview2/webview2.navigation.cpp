#include "webview2/webview2.navigation.hpp"

#include <string>
#include <utility>

#include "core/navigation/from_webview2.hpp"
#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.web_view_setup.hpp"
#include "win32/windows.url_handoff.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

using StartingHandler = Callback<ICoreWebView2NavigationStartingEventHandler,
                                 IID_ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                                 ICoreWebView2NavigationStartingEventArgs*>;

}  // namespace

void hand_over_if_sent_out(const backend::NavigationHooks& hooks, UiQueue& queue,
                           NavigationVerdict verdict, std::string_view url) {
  if (verdict != NavigationVerdict::open_in_browser && verdict != NavigationVerdict::hand_to_system)
    return;
  if (!hooks.handoff_address)
    return;
  auto address = hooks.handoff_address(url);
  if (!address)
    return;
  // Nobody waits for the handler to start: a failure leaves the window as it is.
  queue.post([address = std::move(*address)] { static_cast<void>(win32::open_address(address)); });
}

NavigationGuard::NavigationGuard(ICoreWebView2* webview, const backend::NavigationHooks& hooks,
                                 UiQueue& queue, SettledFirst settled_first)
    : webview_(ComPtr<ICoreWebView2>::share(webview)),
      hooks_(hooks),
      queue_(queue),
      settled_first_(std::move(settled_first)) {}

std::expected<std::unique_ptr<NavigationGuard>, Error> NavigationGuard::start(
    ICoreWebView2* webview, const backend::NavigationHooks& hooks, UiQueue& queue,
    SettledFirst settled_first) {
  std::unique_ptr<NavigationGuard> guard(
      new NavigationGuard(webview, hooks, queue, std::move(settled_first)));
  NavigationGuard* self = guard.get();
  auto handler = ComPtr<StartingHandler>::adopt(
      new StartingHandler([self](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
        return self->on_starting(args);
      }));
  auto subscription = Subscription::add(webview, &ICoreWebView2::add_NavigationStarting,
                                        &ICoreWebView2::remove_NavigationStarting, handler);
  if (!subscription)
    return std::unexpected(
        step_failed("following the web view's navigations", subscription.error()));
  guard->starting_ = std::move(*subscription);
  return guard;
}

NavigationGuard::~NavigationGuard() = default;

HRESULT NavigationGuard::on_starting(ICoreWebView2NavigationStartingEventArgs* args) {
  CoTaskString uri;
  BOOL user_initiated = FALSE;
  BOOL redirected = FALSE;
  if (args == nullptr || FAILED(args->get_Uri(uri.put())))
    return E_INVALIDARG;
  // The own pages' loads and buttons: the policy would refuse their addresses.
  if (settled_first_ && settled_first_(args))
    return S_OK;
  args->get_IsUserInitiated(&user_initiated);
  args->get_IsRedirected(&redirected);
  // Until the new document commits, the web view's source is the document it shows.
  const std::string url = win32::from_wide_lossy(uri.value());
  const std::string current = view_source(webview_.get());
  NavigationRequest request{url,
                            reported_navigation_cause(redirected != FALSE, user_initiated != FALSE),
                            NavigationTarget::top_frame, false};
  request.current_url = current;
  const NavigationVerdict verdict =
      hooks_.decide ? hooks_.decide(request) : NavigationVerdict::refuse;
  if (verdict == NavigationVerdict::stay)
    return S_OK;
  args->put_Cancel(TRUE);
  hand_over_if_sent_out(hooks_, queue_, verdict, url);
  return S_OK;
}

}  // namespace shell::webview2
