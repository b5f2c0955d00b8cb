// What happens when a web view's content process ends (a crash, running out of memory, killed
// from outside): the page comes back by itself, unless it keeps ending, in which case the
// client shows its crashed page and waits for the user. Reloading touches nothing the engine
// stores: cookies, web storage and cache stay as they are.
//
// Time comes in from the caller (the adapter reads std::chrono::steady_clock::now() when the
// engine reports the end); nothing here reads a clock.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <vector>

namespace shell {

using SteadyTime = std::chrono::steady_clock::time_point;

// At most this many automatic reloads within kAutomaticReloadSpan; the next end of the content
// process within that span shows the crashed page.
inline constexpr std::size_t kMostAutomaticReloads = 3;
inline constexpr std::chrono::minutes kAutomaticReloadSpan{5};

enum class CrashResponse {
  reload_now,         // reload the page that was shown
  show_crashed_page,  // load the crashed page (own_pages/crash_page.hpp) and wait for the user
};

// The response to an end at `now`, given the times of the automatic reloads made so far. Only
// reloads less than kAutomaticReloadSpan before `now` count; a time after `now` (which a steady
// clock never gives) counts as recent, so a confused caller gets fewer reloads, never more.
CrashResponse respond_to_crash(std::span<const SteadyTime> automatic_reloads, SteadyTime now);

// The same decision with its memory, one per web view.
class CrashReloadPolicy {
 public:
  // The content process ended at `now`. A reload_now answer is remembered as an automatic
  // reload made at `now`.
  CrashResponse content_process_ended(SteadyTime now);

  // The user reloaded (a key, the crashed page's button): the count starts again.
  void user_reloaded();

 private:
  std::vector<SteadyTime> automatic_reloads_;
};

}  // namespace shell
