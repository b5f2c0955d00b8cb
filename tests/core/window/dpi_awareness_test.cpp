#include "core/window/dpi_awareness.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace shell {
namespace {

// A system where each setter either is missing (nullopt) or answers with a fixed result, and
// every call is recorded in order.
struct FakeSystem {
  FakeSystem(std::optional<DpiCall> v2, std::optional<DpiCall> v1, std::optional<DpiCall> process,
             std::optional<DpiCall> legacy)
      : v2(v2), v1(v1), process(process), legacy(legacy) {}

  std::optional<DpiCall> v2, v1, process, legacy;
  std::vector<DpiSetter> calls;

  DpiSetters setters() {
    DpiSetters s;
    if (v2 || v1) {
      s.set_context = [this](DpiSetter which) {
        calls.push_back(which);
        return which == DpiSetter::context_per_monitor_v2 ? *v2 : *v1;
      };
    }
    if (process) {
      s.set_process_awareness = [this] {
        calls.push_back(DpiSetter::process_per_monitor);
        return *process;
      };
    }
    if (legacy) {
      s.set_dpi_aware = [this] {
        calls.push_back(DpiSetter::system_aware);
        return *legacy;
      };
    }
    return s;
  }
};

TEST(DpiAwareness, TriesTheSettersInOrderAndStopsAtTheFirstAvailableFunction) {
  using enum DpiCall;
  using enum DpiSetter;
  struct Case {
    const char* name;
    FakeSystem system;
    std::vector<DpiSetter> calls;
    bool failed;
  };
  const Case cases[] = {
      {"v2 works: nothing else is called", {ok, ok, ok, ok}, {context_per_monitor_v2}, false},
      {"v2 refused (as under Wine): v1 next, and only v1",
       {failed, ok, ok, ok},
       {context_per_monitor_v2, context_per_monitor},
       false},
      {"both contexts refused: a failure, and the older functions are not tried",
       {failed, failed, ok, ok},
       {context_per_monitor_v2, context_per_monitor},
       true},
      {"already aware: not our failure",
       {already_set, already_set, ok, ok},
       {context_per_monitor_v2, context_per_monitor},
       false},
      {"no context function: the shcore function",
       {std::nullopt, std::nullopt, ok, ok},
       {process_per_monitor},
       false},
      {"shcore function already set",
       {std::nullopt, std::nullopt, already_set, ok},
       {process_per_monitor},
       false},
      {"shcore function fails",
       {std::nullopt, std::nullopt, failed, ok},
       {process_per_monitor},
       true},
      {"only the oldest function",
       {std::nullopt, std::nullopt, std::nullopt, ok},
       {system_aware},
       false},
      {"none exists: nothing is declared",
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
       {},
       false},
  };
  for (Case c : cases) {
    const DpiOutcome outcome = declare_per_monitor_dpi_awareness(c.system.setters());
    EXPECT_EQ(c.system.calls, c.calls) << c.name;
    EXPECT_EQ(outcome.failed, c.failed) << c.name;
    ASSERT_EQ(outcome.attempts.size(), c.calls.size()) << c.name;
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
      EXPECT_EQ(outcome.attempts[i].setter, c.calls[i]) << c.name;
    }
  }
}

}  // namespace
}  // namespace shell
