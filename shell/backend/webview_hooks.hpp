// What a web view asks of the shell, whichever engine runs it. Every behaviour of a web view
// takes one road: the engine raises an event, the backend's engine adapter turns it into a call
// of one of these hooks, the hook asks the core for its decision, and the adapter turns the
// answer back into engine calls. Adapters decide nothing; the hooks are built once, in
// shell/api (make_webview_hooks), from the application context and the window's spec.
//
// Threads: WebView2 raises every event on the UI thread, and WebKitGTK calls its signal
// handlers (URI scheme requests included) on the main thread, which is the UI thread too. Each
// hook says whether it may also run elsewhere.
//
// A new behaviour (a failed load, the end of the content process, ...) becomes one more member
// of its concern's group here, with its decision in shell/core and one small adapter per engine. A
// backend whose adapter for a member does not exist yet leaves that member uncalled.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "backend/hook_steps.hpp"
#include "core/context_menu/menu_entries.hpp"
#include "core/downloads/download_notice.hpp"
#include "core/downloads/save_proposal.hpp"
#include "core/keys/browser_keys.hpp"
#include "core/load_failures/load_failure.hpp"
#include "core/load_failures/retry_schedule.hpp"
#include "core/local_origin/local_answer.hpp"
#include "core/navigation/navigation_policy.hpp"
#include "core/navigation/scope_bar.hpp"
#include "core/navigation/window_features.hpp"
#include "core/own_pages/page_actions.hpp"
#include "core/page_requests/request_origin.hpp"
#include "core/page_requests/request_refusal.hpp"

namespace shell::backend {

// A page's request for a host operation, as the engine adapter read it from the page's message.
struct PageRequest {
  FrameReport frame;                             // what the engine knows of the sending frame
  std::string web_view_url;                      // the web view's address when it arrived
  std::variant<std::string, MessageFault> name;  // the operation's name, or what is wrong
};

// What a page asks of the host: its local content and its host operations.
struct PageRequestHooks {
  // The answer to a request of the web view for the local origin: status, headers and body.
  // Pure and free of side effects (the engine asks even for answers a page may not read), and
  // safe on any thread: adapters take the request on the UI thread, run this on a worker
  // thread and hand the answer back to the engine on the UI thread.
  std::function<LocalAnswer(std::string_view request_url)> local_request;

  // The answer to a page's request for a host operation; the refusal's text goes back to the
  // frame that asked, and to no other. UI thread.
  std::function<Refusal(const PageRequest& request)> page_request;
};

// Where the web view goes, what a new window becomes and what leaves the client.
struct NavigationHooks {
  // Where a navigation of the web view goes: the window follows it, a pop-up window of the
  // client opens, the user's browser or the system's handler gets it, or nothing happens. The
  // request says what started it and whether it is for the window or a new one. UI thread.
  std::function<NavigationVerdict(const NavigationRequest& request)> decide;

  // The address to give the browser or the system's handler for a URL that the navigation hook
  // sent there, in the one form that may leave the client; nothing when it must not leave.
  // Handing it over never involves a shell or a command line. Pure.
  std::function<std::optional<std::string>(std::string_view url)> handoff_address;
  // The bar above a document that is not the installation's (a provider's sign-in page), or
  // none; `languages` are the user's, most preferred first.
  std::function<std::optional<ScopeBar>(std::string_view document,
                                        std::span<const std::string> languages)>
      scope_bar;

  // What a page's new window becomes, from the features the engine reports for it: whether
  // they ask for a pop-up (for the navigation request) and the client window's title and inner
  // size. The pop-up shares the opener's session, keeps its opener and gets these same hooks;
  // it belongs to its opener's window and closes with it. UI thread.
  std::function<PopupWindow(const WindowFeatures& features)> new_window;
};

struct DownloadHooks {
  // A download is starting: the folder and name the platform's save dialog opens with. The
  // dialog decides; a file the user chose to replace is replaced only once the download is
  // complete, any other existing file never. Also asked, with the chosen name and folder, for
  // a free name when the chosen one was taken while the download ran. UI thread.
  std::function<SaveProposal(const DownloadOffer& offer)> download_offer;

  // A download ended: what the user is told, if anything. UI thread.
  std::function<std::optional<DownloadNotice>(const DownloadEnd& end)> download_ended;
};

// When something goes wrong: the end of the content process, failed top-level loads and their
// retries, the buttons of the client's own pages. UI thread, all of them. `languages` are the
// user's language tags, most preferred first (the client's own pages take the first it speaks).
// The crash policy and the retry schedule are the web view's own memory, which the adapter keeps
// with the view.
struct FailureHooks {
  // The content process ended at `now` (a steady clock) while `address` was shown.
  std::function<CrashStep(CrashReloadPolicy& policy, SteadyTime now, std::string_view address,
                          std::span<const std::string> languages)>
      content_process_ended;
  // The user reloaded the page (a key, the crashed page's button).
  std::function<void(CrashReloadPolicy& policy)> user_reloaded;
  // A top-level load failed, the first time or again on a try.
  std::function<FailureStep(RetrySchedule& schedule, const LoadFailure& failure,
                            std::span<const std::string> languages)>
      load_failed;
  // A top-level load succeeded: the next failure waits the first pause again.
  std::function<void(RetrySchedule& schedule)> load_succeeded;
  // The system reported its network; true when the failed address is to be loaded now.
  std::function<bool(RetrySchedule& schedule, bool available)> network_changed;
  // Checked for every top-frame navigation before the navigation hook: the buttons of the
  // client's own pages (own_pages/page_actions.hpp).
  std::function<PageActionVerdict(std::string_view address, bool showing_own_page)> page_action;
};

// The keys a browser user expects. UI thread.
struct KeyHooks {
  // What a key, an extra mouse button or a wheel turn does (none: it goes on as usual), and the
  // zoom factor after a zoom action.
  std::function<BrowserAction(const KeyPress& press)> browser_key;
  std::function<BrowserAction(const MouseButtonPress& press)> browser_button;
  std::function<BrowserAction(const WheelTurn& turn)> browser_wheel;
  std::function<double(BrowserAction action, double current)> zoom;
  // The zoom the user chose for the installation, kept between runs in the data folder's file
  // kKeptZoomFile (core/keys/kept_zoom.hpp): the factor a view starts with, read from the file's
  // `content` (nullopt: the engine's own), and the file's content once the user chose `factor`
  // while `document` was shown (nullopt: that zoom is not the installation's, nothing changes).
  std::function<std::optional<double>(std::string_view content)> kept_zoom;
  std::function<std::optional<std::string>(std::string_view content, std::string_view document,
                                           double factor)>
      keep_zoom;
};

// The engine's permission requests and notifications. UI thread. The answers to permission
// questions are kept here, for every view with these hooks, until the client ends.
struct PermissionHooks {
  // A permission request of the engine from a page of `origin`, and the user's answer to the
  // question it asked. A request that gets no answer is denied and nothing is remembered.
  std::function<PermissionStep(std::string_view origin, PermissionKind kind,
                               std::span<const std::string> languages)>
      permission_request;
  std::function<void(PermissionKind kind, PermissionAnswer answer)> permission_answered;
  // Whether a web notification of a page of `origin` is shown on the desktop.
  std::function<bool(std::string_view origin)> desktop_notification;
};

// For the entries of a context menu the engine is about to show, which of them are shown.
// UI thread.
using ContextMenuHook = std::function<std::vector<bool>(std::span<const MenuEntry> entries)>;

// Every hook of a web view, by concern: each adapter takes the group it serves.
struct WebViewHooks {
  PageRequestHooks page_requests;
  NavigationHooks navigation;
  ContextMenuHook context_menu;
  DownloadHooks downloads;
  FailureHooks failures;
  KeyHooks keys;
  PermissionHooks permissions;
};

}  // namespace shell::backend
