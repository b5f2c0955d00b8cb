#include "webview2/webview2.popups.hpp"

#include <chrono>
#include <utility>

#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.subscription.hpp"
#include "webview2/webview2.view_content.hpp"
#include "webview2/webview2.web_view_setup.hpp"
#include "win32/win32.later.hpp"

namespace shell::webview2 {
namespace {

using CloseRequested =
    Callback<ICoreWebView2WindowCloseRequestedEventHandler,
             IID_ICoreWebView2WindowCloseRequestedEventHandler, ICoreWebView2*, IUnknown*>;

// How long a pop-up waits for the runtime to confirm its page script, hidden, with the page's
// window.open waiting too. The runtime confirms within moments; one that has not by then is
// taken to never do so, and the page gets no window rather than a window that never shows.
constexpr std::chrono::seconds kScriptWait{10};

}  // namespace

// One pop-up: its window and what fills it, and until the runtime has the web view, the request
// that asked for it with its deferral.
class PopupWindows::Popup final {
 public:
  explicit Popup(PopupWindows* owner) : owner(owner) {}

  ~Popup() {
    if (window)
      window->set_content(nullptr);
    close = Subscription();
    answer_request();
    view.reset();
    // Its window goes last; any pop-up it owns goes with it.
    window.reset();
  }

  // The request's answer: the new web view if it was given, else no window at all.
  void answer_request() {
    if (!request)
      return;
    request->put_Handled(TRUE);
    if (deferral)
      deferral->Complete();
    deferral.reset();
    request.reset();
  }

  PopupWindows* owner;  // alive as long as the pop-up
  std::unique_ptr<win32::HostWindow> window;
  ViewMemory memory;                  // before the view's parts, which count in it
  std::unique_ptr<ViewContent> view;  // from the runtime's controller on
  Subscription close;                 // the page's window.close()
  win32::Later script_wait;           // gives up on a page script the runtime does not confirm
  ComPtr<ICoreWebView2NewWindowRequestedEventArgs> request;
  ComPtr<ICoreWebView2Deferral> deferral;
};

PopupWindows::PopupWindows(ICoreWebView2Environment* environment, win32::MakeHostWindow make_window,
                           const backend::WebViewHooks& hooks, UiQueue& queue,
                           std::vector<std::string> languages)
    : environment_(ComPtr<ICoreWebView2Environment>::share(environment)),
      make_window_(std::move(make_window)),
      hooks_(hooks),
      queue_(queue),
      languages_(std::move(languages)) {}

PopupWindows::~PopupWindows() {
  // One at a time, out of the list first: a pop-up's window takes the ones it owns along, and
  // their windows' ends come back here.
  while (!popups_.empty()) {
    auto gone = std::move(popups_.back());
    popups_.pop_back();
    gone.reset();
  }
}

void PopupWindows::open(HWND owner, ICoreWebView2NewWindowRequestedEventArgs* args,
                        const PopupWindow& spec) {
  auto popup = std::make_shared<Popup>(this);
  popup->request = ComPtr<ICoreWebView2NewWindowRequestedEventArgs>::share(args);
  // Without a deferral the new web view would have to be there before the handler returns,
  // which a controller never is: no window then.
  if (FAILED(args->GetDeferral(popup->deferral.put())) || !popup->deferral || !make_window_) {
    popup->deferral.reset();
    popup->answer_request();
    return;
  }
  const std::weak_ptr<Popup> weak = popup;
  auto window = make_window_(win32::HostWindowSpec{owner, spec.title, spec.inner_size}, [weak] {
    if (auto closed = weak.lock())
      closed->owner->forget(closed.get());
  });
  if (!window) {
    popup->answer_request();
    return;
  }
  popup->window = std::move(*window);
  popups_.push_back(popup);
  auto handler = ComPtr<ControllerCompleted>::adopt(
      new ControllerCompleted([weak](HRESULT result, ICoreWebView2Controller* controller) {
        if (auto waiting = weak.lock())
          waiting->owner->controller_ready(waiting, result, controller);
        else if (controller != nullptr)
          controller->Close();  // the pop-up went before its web view came
        return S_OK;
      }));
  if (FAILED(environment_->CreateCoreWebView2Controller(popup->window->handle(), handler.get())))
    give_up(*popup);
}

OpenPopup PopupWindows::opener(HWND window) {
  return [this, window](ICoreWebView2NewWindowRequestedEventArgs* args, const PopupWindow& spec) {
    open(window, args, spec);
  };
}

void PopupWindows::controller_ready(const std::shared_ptr<Popup>& popup, HRESULT result,
                                    ICoreWebView2Controller* controller) {
  if (FAILED(result) || controller == nullptr) {
    give_up(*popup);
    return;
  }
  popup->view = std::make_unique<ViewContent>(popup->window->handle(), controller);
  if (!prepare(popup))
    give_up(*popup);
}

// What the new web view needs before it goes to the runtime: the settings, which count from its
// first document, and the page script, which must also be confirmed by the runtime first (or
// the window's documents may run without it). The confirmation comes later, through the
// message loop; until then the request's deferral holds the page's window.open, and a runtime
// that does not confirm within the wait gets no window.
bool PopupWindows::prepare(const std::shared_ptr<Popup>& popup) {
  Popup& place = *popup;
  if (!place.view->prepare())
    return false;
  place.window->set_content(place.view.get());
  const std::weak_ptr<Popup> weak = popup;
  if (!place.script_wait.start(kScriptWait, [weak] {
        if (auto waiting = weak.lock())
          waiting->owner->give_up(*waiting);
      }))
    return false;
  return add_request_function(place.view->webview(),
                              [weak](HRESULT result) {
                                if (auto waiting = weak.lock())
                                  waiting->owner->script_ready(waiting, result);
                              })
      .has_value();
}

void PopupWindows::script_ready(const std::shared_ptr<Popup>& popup, HRESULT result) {
  // Given up on already: the wait ended first, or something else failed.
  if (!popup->request)
    return;
  popup->script_wait.cancel();
  if (FAILED(result) || !hand_over(popup)) {
    give_up(*popup);
    return;
  }
  // The new window's first navigation starts once the request is answered.
  popup->answer_request();
  popup->window->show();
}

// The web view goes to the runtime as the request's new window, then what must come after that
// (the local origin's resource handler and filter among the adapters) and before the request
// is answered, so that its first navigation finds them all.
bool PopupWindows::hand_over(const std::shared_ptr<Popup>& popup) {
  Popup& place = *popup;
  if (FAILED(place.request->put_NewWindow(place.view->webview())))
    return false;
  const std::weak_ptr<Popup> weak = popup;
  if (!place.view->attach(
          ViewPlace{
              .environment = environment_.get(),
              .languages = languages_,
              .memory = place.memory,
              // Its web view is gone for good: the pop-up closes, later, outside the runtime's
              // handler, and only if it is still there then.
              .engine_ended =
                  [&queue = queue_, weak](const backend::CrashStep&, const std::string&) {
                    queue.post([weak] {
                      if (auto ended = weak.lock())
                        ended->window->close();
                    });
                  },
              .open_popup = opener(place.view->window()),
              // The zoom the user chose is the window's to keep, not its pop-ups'.
              .zoom_file = {},
          },
          hooks_, queue_))
    return false;
  // The web view and the loading line fill the client area.
  place.view->fit_to_window();
  // The page's window.close(): the window closes later, outside the runtime's handler.
  auto on_close =
      ComPtr<CloseRequested>::adopt(new CloseRequested([weak](ICoreWebView2*, IUnknown*) {
        if (auto closing = weak.lock())
          closing->window->close();
        return S_OK;
      }));
  auto close = Subscription::add(place.view->webview(), &ICoreWebView2::add_WindowCloseRequested,
                                 &ICoreWebView2::remove_WindowCloseRequested, on_close);
  if (!close)
    return false;
  place.close = std::move(*close);
  return true;
}

// The request gets its answer now; the pop-up goes later, outside the runtime's handler that
// brought the failure.
void PopupWindows::give_up(Popup& popup) {
  popup.answer_request();
  if (popup.window)
    popup.window->close();
}

void PopupWindows::forget(Popup* popup) {
  for (auto each = popups_.begin(); each != popups_.end(); ++each) {
    if (each->get() == popup) {
      auto gone = std::move(*each);
      popups_.erase(each);
      return;
    }
  }
}

}  // namespace shell::webview2
