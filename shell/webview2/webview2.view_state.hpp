// What one web view's adapters share on WebView2, made once for the view and passed to each: the
// end of its processes (webview2.crash_recovery), its failed top-level loads and their retries
// (webview2.load_failures), the client's own pages that both show instead of the page, in the
// page's own history entry, with their buttons (webview2.own_pages), the loading line, the
// browser keys (webview2.browser_keys), the permission requests (webview2.site_permissions) and
// the server certificates the runtime rejected (webview2.certificate_errors). It includes none of
// them: they include it, and webview2.state_adapters starts them.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/webview_hooks.hpp"
#include "core/crash_recovery/crash_reload_policy.hpp"
#include "core/crash_recovery/unresponsive_page.hpp"
#include "core/load_failures/download_links.hpp"
#include "core/load_failures/load_failure.hpp"
#include "core/load_failures/retry_schedule.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.ui_queue.hpp"
#include "win32/win32.later.hpp"

namespace shell::webview2 {

enum class OwnPage { none, failure, crashed };

// What the window remembers across web views: the runtime may end, and the web view made again
// must not start counting from nothing.
struct ViewMemory {
  CrashReloadPolicy crashes;
  RetrySchedule retries;
};

// The web view's memory for its troubles. UI thread only, as everything of the runtime.
struct ViewState {
  ViewState(ICoreWebView2* view, HWND parent, const backend::WebViewHooks& view_hooks,
            std::vector<std::string> user_languages, ViewMemory& memory)
      : webview(ComPtr<ICoreWebView2>::share(view)),
        window(parent),
        hooks(view_hooks),
        languages(std::move(user_languages)),
        crashes(memory.crashes),
        retries(memory.retries) {}
  // A notice still open learns that the web view went.
  ~ViewState() { *alive = false; }
  ViewState(const ViewState&) = delete;
  ViewState& operator=(const ViewState&) = delete;

  ComPtr<ICoreWebView2> webview;
  HWND window;                         // the window the web view fills
  const backend::WebViewHooks& hooks;  // the engine's, which outlive this
  std::vector<std::string> languages;  // the user's, for the own pages and questions
  CrashReloadPolicy& crashes;
  RetrySchedule& retries;
  // The own page the view shows (from the moment it was handed to the runtime), and the address
  // it stands in for: the failed address, or the address that was shown when the content
  // process ended.
  OwnPage shown = OwnPage::none;
  std::string own_page_address;
  // Handed to the runtime and not yet started as a navigation; then that navigation's id.
  bool own_page_loading = false;
  std::optional<UINT64> own_navigation;
  // The own page waiting for the document request of its address, which it answers once, and
  // the request filter that brings that request.
  struct OwnDocument {
    std::string address;
    std::string page;
    std::wstring filter;
  };
  std::optional<OwnDocument> own_document;
  // The address of each top-level navigation on its way, by id (redirects update it), and the
  // navigations whose document has committed: what the server sent is shown (an error page of
  // its own, a page stopped while loading), so their end is no failed load.
  std::unordered_map<UINT64, std::string> starting;
  std::unordered_set<UINT64> committed;
  // The certificate the runtime rejected for a navigation's document, by id, until its end.
  std::unordered_map<UINT64, UntrustedCertificate> certificates;
  // Links that turned into downloads, and the aborted load held until its download comes (or
  // the moment passes without one).
  DownloadLinks downloads;
  std::optional<LoadFailure> held_failure;
  win32::Later hold;
  win32::Later retry;  // the next automatic try of the failed address, while one is armed
  // The page's hang, while the runtime reports it unresponsive; any sign of life ends it.
  UnresponsivePage unresponsive;
  std::shared_ptr<bool> alive{new bool(true)};
  // A button's or a reload's work, in order, after the event handler that asked.
  UiQueue* soon = nullptr;
};

// The runtime ended (its browser process): with the crash hook's step for `address`.
using EngineEnded = std::function<void(const backend::CrashStep& step, const std::string& address)>;

}  // namespace shell::webview2
