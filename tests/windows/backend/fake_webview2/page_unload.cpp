#include "page_unload.hpp"

#include <set>

#include "caller_thread.hpp"
#include "com_strings.hpp"
#include "json_lines_log.hpp"
#include "navigation_starting.hpp"
#include "play_loop.hpp"
#include "recovery_args.hpp"
#include "script_dialog.hpp"
#include "view_registry.hpp"
#include "web_view.hpp"

namespace fake_webview2 {
namespace {

constexpr wchar_t kAway[] = L"about:blank";

// The pages that asked and were let go by their users.
std::set<const WebView*>& let_go() {
  static auto* pages = new std::set<const WebView*>;
  return *pages;
}

UINT64 next_away_id() {
  static UINT64 last = 3'000'000'000;
  return ++last;
}

void record(const WebView& view, const char* stage) {
  Record("away_navigation").text("view", label_of(&view)).text("stage", stage).write();
}

// Gives false when the client cancelled the navigation.
bool start(WebView& view, UINT64 id) {
  const auto args = make<NavigationStartingEventArgs>(kAway, false, false, id);
  for (const auto& handler : view.handlers("NavigationStarting")) {
    static_cast<ICoreWebView2NavigationStartingEventHandler*>(handler.get())
        ->Invoke(&view, args.get());
  }
  record(view, args->cancelled() ? "cancelled_by_client" : "started");
  return !args->cancelled();
}

void complete(WebView& view, UINT64 id, bool success) {
  if (success)
    view.commit(kAway);
  const auto args = make<NavigationCompletedEventArgs>(
      success, success ? 0 : COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED, id);
  for (const auto& handler : view.handlers("NavigationCompleted")) {
    static_cast<ICoreWebView2NavigationCompletedEventHandler*>(handler.get())
        ->Invoke(&view, args.get());
  }
  record(view, success ? "completed" : "cancelled_by_page");
}

// Each event comes later, through the loop, and not at all once the web view is closed.
void later(const Ref<WebView>& view, std::function<void(WebView&)> task) {
  post_later([view, task = std::move(task)] {
    if (!view->closed())
      task(*view.get());
  });
}

void ask(const Ref<WebView>& view, std::function<void(WebView&, bool left)> then) {
  later(view, [view, then = std::move(then)](WebView& page) {
    raise_script_dialog(page, COREWEBVIEW2_SCRIPT_DIALOG_KIND_BEFOREUNLOAD, L"", L"",
                        [view, then](const ScriptDialogOpeningEventArgs& args) {
                          if (args.accepted())
                            let_go().insert(view.get());
                          else
                            record(*view.get(), "stayed");
                          if (!view->closed())
                            then(*view.get(), args.accepted());
                        });
  });
}

void start_and_complete(const Ref<WebView>& view) {
  const UINT64 id = next_away_id();
  later(view, [view, id](WebView& page) {
    if (start(page, id))
      later(view, [id](WebView& going) { complete(going, id, true); });
  });
}

}  // namespace

void play_navigation_away(WebView& view) {
  const Ref<WebView> kept(&view);
  switch (current_play().page_unload) {
    case Play::PageUnload::none:
      start_and_complete(kept);
      break;
    case Play::PageUnload::asks:
      ask(kept, [kept](WebView&, bool left) {
        if (left)
          start_and_complete(kept);
      });
      break;
    case Play::PageUnload::asks_after_start: {
      const UINT64 id = next_away_id();
      later(kept, [kept, id](WebView& page) {
        if (!start(page, id))
          return;
        ask(kept, [kept, id](WebView&, bool left) {
          later(kept, [id, left](WebView& going) { complete(going, id, left); });
        });
      });
      break;
    }
    case Play::PageUnload::silent:
      record(view, "ignored");
      break;
  }
}

void page_closed(WebView& view) {
  const auto unload = current_play().page_unload;
  const bool asks =
      unload == Play::PageUnload::asks || unload == Play::PageUnload::asks_after_start;
  if (asks && let_go().erase(&view) == 0)
    Record("unload_skipped").text("view", label_of(&view)).write();
}

}  // namespace fake_webview2
