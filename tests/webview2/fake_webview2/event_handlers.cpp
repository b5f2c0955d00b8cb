/*
 * Keeps one object's event registrations in a list, in the order they were added. Adding and
 * removing are refused on a wrong thread and otherwise logged with the token, so the two records
 * can be paired. Raising is left to the owner, which walks the copy that of returns.
 */
#include "event_handlers.hpp"

#include <atomic>
#include <string>

#include "json_lines_log.hpp"
#include "runtime_rules.hpp"

namespace fake_webview2 {
namespace {

// Tokens are unique across all objects, so a token given to the wrong object removes nothing.
std::int64_t next_token() {
  // Starts at 0 and is raised first, so the first token is 1 and 0 is never given out.
  static std::atomic<std::int64_t> last{0};
  return ++last;
}

}  // namespace

HRESULT EventHandlers::add(const char* event, IUnknown* handler, EventRegistrationToken* token) {
  if (called_from_another_thread(std::string("add_") + event)) {
    return RPC_E_WRONG_THREAD;
  }
  if (handler == nullptr || token == nullptr) {
    return E_POINTER;
  }
  const std::int64_t value = next_token();
  // The event name is stored as a bare pointer, so it must outlive the entry; string literals do.
  entries_.push_back(Entry{value, event, Held<IUnknown>(handler, event)});
  token->value = value;
  Record("add_handler").text("kind", event).text("owner", owner_).number("token", value).write();
  return S_OK;
}

HRESULT EventHandlers::remove(EventRegistrationToken token) {
  if (called_from_another_thread("remove of an event handler")) {
    return RPC_E_WRONG_THREAD;
  }
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->token == token.value) {
      Record("remove_handler")
          .text("kind", entry->event)
          .text("owner", owner_)
          .number("token", token.value)
          .write();
      // Erased before the release, which may run the client's code.
      Held<IUnknown> handler = std::move(entry->handler);
      entries_.erase(entry);
      return S_OK;
    }
  }
  Record("remove_handler")
      .text("owner", owner_)
      .number("token", token.value)
      .flag("known", false)
      .write();
  return S_OK;
}

std::vector<Ref<IUnknown>> EventHandlers::of(std::string_view event) const {
  std::vector<Ref<IUnknown>> handlers;
  for (const Entry& entry : entries_) {
    // Compares the text, not the pointer, through string_view.
    if (entry.event == event) {
      handlers.emplace_back(entry.handler.get());
    }
  }
  return handlers;
}

void EventHandlers::release_all() {
  // The list is emptied before the handlers are released, so client code run by a release finds no
  // entries here instead of a vector being destroyed.
  std::vector<Entry> gone;
  gone.swap(entries_);
}

}  // namespace fake_webview2
