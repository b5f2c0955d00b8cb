// Trying a failed load again: pauses that double from 2 s up to 60 s, one try at once each time
// the network is reported back, and a fresh start after a load that worked.
#include "core/load_failures/retry_schedule.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace shell {
namespace {

using namespace std::chrono_literals;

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
  EXPECT_EQ(schedule.load_failed(), 2s);
  EXPECT_EQ(schedule.load_failed(), 4s);
  EXPECT_EQ(schedule.load_failed(), 8s);
  EXPECT_EQ(schedule.failed_tries(), 3u);
  schedule.load_succeeded();
  EXPECT_EQ(schedule.failed_tries(), 0u);
  EXPECT_EQ(schedule.load_failed(), 2s);
}

TEST(RetrySchedule, TheNetworkComingBackTriesOnceAtOncePerFailure) {
  RetrySchedule schedule;
  // Nothing failed: the network's news changes nothing.
  EXPECT_FALSE(schedule.network_reported(true));

  schedule.load_failed();
  EXPECT_FALSE(schedule.network_reported(false));
  EXPECT_TRUE(schedule.network_reported(true));
  // The try is under way; more reports of the same network start no second one.
  EXPECT_FALSE(schedule.network_reported(true));
  EXPECT_FALSE(schedule.network_reported(false));
  EXPECT_FALSE(schedule.network_reported(true));

  // That try failed too: the next report may try again.
  schedule.load_failed();
  EXPECT_TRUE(schedule.network_reported(true));

  // A load that worked leaves nothing to try.
  schedule.load_succeeded();
  EXPECT_FALSE(schedule.network_reported(true));
}

}  // namespace
}  // namespace shell
