#include "webview2/webview2.state_adapters.hpp"

#include "webview2/webview2.browser_keys.hpp"
#include "webview2/webview2.certificate_errors.hpp"
#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.crash_recovery.hpp"
#include "webview2/webview2.load_failures.hpp"
#include "webview2/webview2.own_pages.hpp"
#include "webview2/webview2.site_permissions.hpp"
#include "webview2/webview2.subscription.hpp"
#include "win32/win32.loading_line.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.network_changes.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

using ContentLoadingHandler =
    Callback<ICoreWebView2ContentLoadingEventHandler, IID_ICoreWebView2ContentLoadingEventHandler,
             ICoreWebView2*, ICoreWebView2ContentLoadingEventArgs*>;
using CompletedHandler = Callback<ICoreWebView2NavigationCompletedEventHandler,
                                  IID_ICoreWebView2NavigationCompletedEventHandler, ICoreWebView2*,
                                  ICoreWebView2NavigationCompletedEventArgs*>;
using ProcessFailedHandler =
    Callback<ICoreWebView2ProcessFailedEventHandler, IID_ICoreWebView2ProcessFailedEventHandler,
             ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs*>;
using PermissionHandler = Callback<ICoreWebView2PermissionRequestedEventHandler,
                                   IID_ICoreWebView2PermissionRequestedEventHandler, ICoreWebView2*,
                                   ICoreWebView2PermissionRequestedEventArgs*>;
using DownloadHandler = Callback<ICoreWebView2DownloadStartingEventHandler,
                                 IID_ICoreWebView2DownloadStartingEventHandler, ICoreWebView2*,
                                 ICoreWebView2DownloadStartingEventArgs*>;
using RequestedHandler = Callback<ICoreWebView2WebResourceRequestedEventHandler,
                                  IID_ICoreWebView2WebResourceRequestedEventHandler, ICoreWebView2*,
                                  ICoreWebView2WebResourceRequestedEventArgs*>;
using KeyHandler = Callback<ICoreWebView2AcceleratorKeyPressedEventHandler,
                            IID_ICoreWebView2AcceleratorKeyPressedEventHandler,
                            ICoreWebView2Controller*, ICoreWebView2AcceleratorKeyPressedEventArgs*>;

Error cannot_follow(const char* what, HRESULT result) {
  return Error{ErrorKind::runtime, std::string("cannot follow the web view's ") + what + ": " +
                                       win32::hresult_text(result)};
}

}  // namespace

// Members go in reverse order: the handlers first, so that nothing of the runtime calls into
// what follows while it goes; the open permission requests are denied before the state goes.
struct StateAdapters::Parts {
  Parts(ICoreWebView2* webview, HWND window, const backend::WebViewHooks& hooks,
        std::vector<std::string> languages, ViewMemory& memory, EngineEnded ended)
      : view(webview, window, hooks, languages, memory),
        permissions(window, hooks.permissions, std::move(languages)),
        engine_ended(std::move(ended)) {}

  bool on_starting(ICoreWebView2NavigationStartingEventArgs* args) {
    CoTaskString uri;
    UINT64 id = 0;
    if (args == nullptr || FAILED(args->get_Uri(uri.put())) || FAILED(args->get_NavigationId(&id)))
      return false;
    const std::string address = win32::from_wide_lossy(uri.value());
    if (take_own_navigation(view, args, address, id))
      return true;
    view.unresponsive.answered();
    // A known id is a redirect of a navigation under way.
    const bool redirect = view.starting.contains(id);
    forget_certificates(view, id, redirect);
    if (!redirect)
      on_navigation_started(view);
    view.starting[id] = address;
    if (line)
      line->show();
    return false;
  }

  std::unique_ptr<UiQueue> soon;
  ViewState view;
  SitePermissions permissions;
  EngineEnded engine_ended;
  std::unique_ptr<win32::LoadingLine> line;
  std::unique_ptr<win32::NetworkChanges> network;
  std::vector<Subscription> subscriptions;
};

StateAdapters::StateAdapters(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

StateAdapters::~StateAdapters() = default;

std::expected<std::unique_ptr<StateAdapters>, Error> StateAdapters::start(
    ICoreWebView2Controller* controller, ICoreWebView2* webview, HWND window,
    const backend::WebViewHooks& hooks, std::vector<std::string> languages, ViewMemory& memory,
    EngineEnded engine_ended) {
  auto parts = std::make_unique<Parts>(webview, window, hooks, std::move(languages), memory,
                                       std::move(engine_ended));
  Parts* self = parts.get();
  auto soon = UiQueue::create();
  if (!soon)
    return std::unexpected(soon.error());
  self->soon = std::move(*soon);
  self->view.soon = self->soon.get();
  // Without a line or the network's changes the rest still works: loads show no progress, and
  // retries wait for their pause.
  if (auto line = win32::LoadingLine::create(window))
    self->line = std::move(*line);
  if (auto network = win32::NetworkChanges::watch(
          [self](bool available) { on_network_changed(self->view, available); }))
    self->network = std::move(*network);

  auto content = ComPtr<ContentLoadingHandler>::adopt(
      new ContentLoadingHandler([self](ICoreWebView2*, ICoreWebView2ContentLoadingEventArgs* args) {
        if (self->line)
          self->line->hide();
        self->view.unresponsive.answered();
        return on_content_loading(self->view, args);
      }));
  auto completed = ComPtr<CompletedHandler>::adopt(
      new CompletedHandler([self](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* args) {
        if (self->line)
          self->line->hide();
        self->view.unresponsive.answered();
        return on_navigation_completed(self->view, args);
      }));
  auto failed = ComPtr<ProcessFailedHandler>::adopt(
      new ProcessFailedHandler([self](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
        return on_process_failed(self->view, args, self->engine_ended);
      }));
  auto permission = ComPtr<PermissionHandler>::adopt(new PermissionHandler(
      [self](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) {
        return self->permissions.on_requested(args);
      }));
  auto own_documents = ComPtr<RequestedHandler>::adopt(new RequestedHandler(
      [self](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
        return answer_own_document(self->view, args);
      }));
  auto keys = ComPtr<KeyHandler>::adopt(new KeyHandler(
      [self](ICoreWebView2Controller*, ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
        return on_accelerator_key(self->view, args);
      }));

  std::pair<const char*, std::expected<Subscription, HRESULT>> subscribed[] = {
      {"documents", Subscription::add(webview, &ICoreWebView2::add_ContentLoading,
                                      &ICoreWebView2::remove_ContentLoading, content)},
      {"loads", Subscription::add(webview, &ICoreWebView2::add_NavigationCompleted,
                                  &ICoreWebView2::remove_NavigationCompleted, completed)},
      {"processes", Subscription::add(webview, &ICoreWebView2::add_ProcessFailed,
                                      &ICoreWebView2::remove_ProcessFailed, failed)},
      {"permission requests",
       Subscription::add(webview, &ICoreWebView2::add_PermissionRequested,
                         &ICoreWebView2::remove_PermissionRequested, permission)},
      {"own pages' documents",
       Subscription::add(webview, &ICoreWebView2::add_WebResourceRequested,
                         &ICoreWebView2::remove_WebResourceRequested, own_documents)},
      {"keys", Subscription::add(controller, &ICoreWebView2Controller::add_AcceleratorKeyPressed,
                                 &ICoreWebView2Controller::remove_AcceleratorKeyPressed, keys)},
  };
  for (auto& [what, subscription] : subscribed) {
    if (!subscription)
      return std::unexpected(cannot_follow(what, subscription.error()));
  }
  // Without ICoreWebView2_4 there are no downloads, and no link turns into one.
  if (auto newer =
          ComPtr<ICoreWebView2>::share(webview).query<ICoreWebView2_4>(IID_ICoreWebView2_4)) {
    auto download = ComPtr<DownloadHandler>::adopt(
        new DownloadHandler([self](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* args) {
          return on_download_starting(self->view, args);
        }));
    auto subscription = Subscription::add(newer.get(), &ICoreWebView2_4::add_DownloadStarting,
                                          &ICoreWebView2_4::remove_DownloadStarting, download);
    if (!subscription)
      return std::unexpected(cannot_follow("downloads", subscription.error()));
    self->subscriptions.push_back(std::move(*subscription));
  }
  auto certificates = watch_certificate_errors(self->view);
  if (!certificates)
    return std::unexpected(certificates.error());
  for (auto& [what, subscription] : subscribed)
    self->subscriptions.push_back(std::move(*subscription));
  if (*certificates)
    self->subscriptions.push_back(std::move(**certificates));
  return std::unique_ptr<StateAdapters>(new StateAdapters(std::move(parts)));
}

bool StateAdapters::settle_navigation(ICoreWebView2NavigationStartingEventArgs* args) {
  return parts_->on_starting(args);
}

void StateAdapters::show_crashed_page(const std::string& page, const std::string& address) {
  show_own_page(parts_->view, OwnPage::crashed, page, address);
}

void StateAdapters::resize(const RECT& client) {
  if (parts_->line)
    parts_->line->place(client);
}

}  // namespace shell::webview2
