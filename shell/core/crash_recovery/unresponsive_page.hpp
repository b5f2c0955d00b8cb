// A page that stops answering (a script in an endless loop): its content process still runs,
// and the engine reports the page unresponsive again and again, every few seconds, while it
// hangs. After about ten seconds of that the user is offered to reload it, as browsers do, in a
// notice that also lets them wait. A page that answers again starts over: it navigates, its
// content loads, or the reports stop for longer than the engine's repeat.
//
// Time comes in from the caller (the adapter reads std::chrono::steady_clock::now() when the
// engine reports); nothing here reads a clock.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/crash_recovery/crash_reload_policy.hpp"
#include "core/ui_language/ui_language.hpp"

namespace shell {

// How long the reports must have gone on before the notice is offered.
inline constexpr std::chrono::seconds kUnresponsiveBeforeNotice{10};
// Reports further apart than this belong to two hangs: the page answered in between.
inline constexpr std::chrono::seconds kUnresponsiveReportGap{15};

enum class UnresponsiveStep {
  wait,         // nothing to show (yet, or the notice is already offered)
  offer_reload  // show the notice
};

// One web view's hang, from its first report on.
class UnresponsivePage {
 public:
  // The engine reported the page unresponsive at `now`. Offers the notice once per hang; a
  // report earlier than the one before (which a steady clock never gives) belongs to the hang.
  UnresponsiveStep reported(SteadyTime now);
  // The page answered again, or the user chose in the notice: the next report starts a hang.
  void answered();

 private:
  std::optional<SteadyTime> since_;
  SteadyTime last_{};
  bool offered_ = false;
};

struct UnresponsiveNotice {
  std::string title;
  std::string text;
  std::string reload_label;
  std::string wait_label;  // also the answer when the notice is closed without a choice

  friend bool operator==(const UnresponsiveNotice&, const UnresponsiveNotice&) = default;
};

UnresponsiveNotice unresponsive_notice(UiLanguage language);

}  // namespace shell
