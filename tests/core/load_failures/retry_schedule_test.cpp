// Trying a failed load again: which tries each kind gets, pauses that double from 2 s up to 60 s,
// one try at once each time the network is reported back where the network can be the cause,
// and a fresh start after a load that worked.
#include "core/load_failures/retry_schedule.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace shell {
namespace {

using namespace std::chrono_literals;
using Kind = LoadFailureKind;

TEST(RetrySchedule, EachKindHasItsTries) {
  const struct {
    Kind kind;
    bool by_clock;
    bool when_network_returns;
  } cases[] = {
      {Kind::no_network, true, true},
      {Kind::name_not_resolved, true, true},
      {Kind::timed_out, true, true},
      // Something answered: the network was there.
      {Kind::connection_refused, true, false},
      {Kind::other, true, false},
      // The same certificate comes back on every try: only the user's button tries again.
      {Kind::certificate_untrusted, false, false},
      {Kind::cancelled, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(retry_plan(c.kind), (RetryPlan{c.by_clock, c.when_network_returns}))
        << static_cast<int>(c.kind);
    RetrySchedule schedule;
    EXPECT_EQ(schedule.load_failed(c.kind).has_value(), c.by_clock) << static_cast<int>(c.kind);
    EXPECT_EQ(schedule.network_reported(true), c.when_network_returns) << static_cast<int>(c.kind);
  }
}

TEST(RetrySchedule, PausesDoubleUpToTheLongest) {
  const struct {
    unsigned failed_tries;
    std::chrono::seconds pause;
  } cases[] = {
      {0, 2s},  {1, 2s},  {2, 4s},  {3, 8s},    {4, 16s},
      {5, 32s}, {6, 60s}, {7, 60s}, {100, 60s}, {UINT_MAX, 60s},
  };
  for (const auto& c : cases)
    EXPECT_EQ(retry_pause(c.failed_tries).count(), c.pause.count()) << c.failed_tries;
}

TEST(RetrySchedule, EachFailureWaitsLongerUntilALoadWorks) {
  RetrySchedule schedule;
  EXPECT_EQ(schedule.load_failed(Kind::connection_refused), 2s);
  EXPECT_EQ(schedule.load_failed(Kind::timed_out), 4s);
  // A failure without tries by the clock still counts: the next one waits longer.
  EXPECT_EQ(schedule.load_failed(Kind::certificate_untrusted), std::nullopt);
  EXPECT_EQ(schedule.load_failed(Kind::no_network), 16s);
  EXPECT_EQ(schedule.failed_tries(), 4u);
  schedule.load_succeeded();
  EXPECT_EQ(schedule.failed_tries(), 0u);
  EXPECT_EQ(schedule.load_failed(Kind::other), 2s);
}

TEST(RetrySchedule, TheNetworkComingBackTriesOnceAtOncePerFailure) {
  RetrySchedule schedule;
  // Nothing failed: the network's news changes nothing.
  EXPECT_FALSE(schedule.network_reported(true));

  schedule.load_failed(Kind::no_network);
  EXPECT_FALSE(schedule.network_reported(false));
  EXPECT_TRUE(schedule.network_reported(true));
  // The try is under way; more reports of the same network start no second one.
  EXPECT_FALSE(schedule.network_reported(true));
  EXPECT_FALSE(schedule.network_reported(false));
  EXPECT_FALSE(schedule.network_reported(true));

  // That try failed too: the next report may try again.
  schedule.load_failed(Kind::name_not_resolved);
  EXPECT_TRUE(schedule.network_reported(true));

  // It failed once more, now with a server that refused: the network was there, so its news
  // brings no try of its own.
  schedule.load_failed(Kind::name_not_resolved);
  schedule.load_failed(Kind::connection_refused);
  EXPECT_FALSE(schedule.network_reported(true));

  // A load that worked leaves nothing to try.
  schedule.load_succeeded();
  EXPECT_FALSE(schedule.network_reported(true));
}

}  // namespace
}  // namespace shell
