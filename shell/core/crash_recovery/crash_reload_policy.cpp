#include "core/crash_recovery/crash_reload_policy.hpp"

#include <algorithm>

namespace shell {
namespace {

bool is_recent(SteadyTime reload, SteadyTime now) {
  return reload > now || now - reload < kAutomaticReloadSpan;
}

}  // namespace

CrashResponse respond_to_crash(std::span<const SteadyTime> automatic_reloads, SteadyTime now) {
  const auto recent = std::count_if(automatic_reloads.begin(), automatic_reloads.end(),
                                    [now](SteadyTime reload) { return is_recent(reload, now); });
  return static_cast<std::size_t>(recent) < kMostAutomaticReloads
             ? CrashResponse::reload_now
             : CrashResponse::show_crashed_page;
}

CrashResponse CrashReloadPolicy::content_process_ended(SteadyTime now) {
  // Reloads that no longer count are forgotten, so the memory never holds more than the limit.
  std::erase_if(automatic_reloads_, [now](SteadyTime reload) { return !is_recent(reload, now); });
  const CrashResponse response = respond_to_crash(automatic_reloads_, now);
  if (response == CrashResponse::reload_now)
    automatic_reloads_.push_back(now);
  return response;
}

void CrashReloadPolicy::user_reloaded() {
  automatic_reloads_.clear();
}

}  // namespace shell
