/*
 * Writes broken rules to the log and keeps a ledger of the deferrals taken. deferral_taken hands
 * out an id, deferral_completed ticks it off, and check_deferrals_at_exit reports what is still
 * open. One lock guards the ledger, as a deferral may be completed on any thread, and the records
 * are written after it is let go.
 */
#include "runtime_rules.hpp"

#include <map>
#include <mutex>
#include <string>

#include "broken_rule.hpp"
#include "caller_thread.hpp"
#include "json_lines_log.hpp"

namespace fake_webview2 {
namespace {

struct Deferrals {
  std::mutex lock;
  std::uint64_t next = 1;
  std::map<std::uint64_t, std::pair<std::string, bool>> taken;  // id: event, completed
};

// Never destroyed: deferrals are checked at the DLL's very last moment.
Deferrals& deferrals() {
  static Deferrals* state = new Deferrals;
  return *state;
}

}  // namespace

void rule_broken(std::string_view rule, std::string_view detail) {
  rule_broken(rule).text("detail", detail).write();
}

bool called_from_another_thread(std::string_view method) {
  if (on_caller_thread()) {
    return false;
  }
  rule_broken("called from another thread", method);
  return true;
}

std::uint64_t deferral_taken(std::string_view event) {
  Deferrals& state = deferrals();
  std::lock_guard guard(state.lock);
  const std::uint64_t id = state.next++;
  state.taken[id] = {std::string(event), false};
  return id;
}

bool deferral_completed(std::uint64_t id) {
  std::string twice;
  {
    Deferrals& state = deferrals();
    std::lock_guard guard(state.lock);
    const auto found = state.taken.find(id);
    // An id that is not in the ledger, such as 0, counts as a first completion and is not logged.
    if (found == state.taken.end()) {
      return true;
    }
    // The entry stays in the map, marked, since a second completion can only be told by finding it
    // there.
    if (!found->second.second) {
      found->second.second = true;
      return true;
    }
    twice = found->second.first;
  }
  rule_broken("deferral completed twice", twice);
  return false;
}

void check_deferrals_at_exit() {
  std::map<std::uint64_t, std::pair<std::string, bool>> taken;
  {
    Deferrals& state = deferrals();
    std::lock_guard guard(state.lock);
    taken = state.taken;
  }
  for (const auto& [id, deferral] : taken) {
    if (!deferral.second) {
      rule_broken("deferral never completed", deferral.first);
    }
  }
}

}  // namespace fake_webview2
