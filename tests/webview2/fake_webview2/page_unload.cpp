/*
 * Plays a page being left when the client navigates its web view to about:blank.
 * play_navigation_away picks the path the play file asks for, and the question, NavigationStarting
 * and NavigationCompleted are each raised from a task of their own, posted by later. An accepted
 * question puts the web view in the let_go set; page_gone takes it out when the document is
 * replaced or the controller closes, and records the pages that had no such consent.
 */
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
  // The addresses serve as keys to compare: an entry does not keep its web view alive.
  static auto* pages = new std::set<const WebView*>;
  return *pages;
}

// The first id is 3000000001. start and complete get the same one, so the client can match the two
// events of a navigation.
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
  // Read after the last handler has returned, so that a cancel made by any of them can count.
  record(view, args->cancelled() ? "cancelled_by_client" : "started");
  return !args->cancelled();
}

bool asks() {
  const auto unload = current_play().page_unload;
  return unload == Play::PageUnload::asks || unload == Play::PageUnload::asks_unheeded;
}

// The page's document goes (an empty document left after an earlier navigation away has
// nothing to lose).
void page_gone(const WebView& view) {
  // The order of the tests matters: erase uses up the consent, so it runs just for a page that
  // asks and is not yet on about:blank.
  if (asks() && view.source() != kAway && let_go().erase(&view) == 0)
    Record("unload_skipped").text("view", label_of(&view)).write();
}

void complete(WebView& view, UINT64 id) {
  // Comes before went_on, because page_gone must look at the source of the page being left.
  page_gone(view);
  view.went_on(kAway, NavigationKind::new_document);
  const auto args = make<NavigationCompletedEventArgs>(true, 0, id);
  for (const auto& handler : view.handlers("NavigationCompleted")) {
    static_cast<ICoreWebView2NavigationCompletedEventHandler*>(handler.get())
        ->Invoke(&view, args.get());
  }
  record(view, "completed");
}

// Each event comes later, through the loop, and not at all once the web view is closed.
void later(const Ref<WebView>& view, std::function<void(WebView&)> task) {
  // The captured reference keeps the web view alive until the task runs, and closed() is asked
  // then, not at the time of posting.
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
                          // The web view may have closed before the answer came; the answer is
                          // noted above all the same, but nothing follows from it.
                          if (!view->closed())
                            then(*view.get(), args.accepted());
                        });
  });
}

void start_and_complete(const Ref<WebView>& view) {
  const UINT64 id = next_away_id();
  later(view, [view, id](WebView& page) {
    if (start(page, id))
      later(view, [id](WebView& going) { complete(going, id); });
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
    case Play::PageUnload::asks_unheeded:
      ask(kept, [](WebView&, bool) {});
      // Posted behind the question's task, with the answer ignored by the empty callback above.
      start_and_complete(kept);
      break;
    case Play::PageUnload::silent:
      record(view, "ignored");
      break;
  }
}

void page_closed(WebView& view) {
  page_gone(view);
}

}  // namespace fake_webview2
