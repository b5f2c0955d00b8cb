// After the content process ends: reload by itself up to three times within five minutes, then
// the crashed page until the user reloads.
#include "core/crash_recovery/crash_reload_policy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

using namespace std::chrono_literals;

// An arbitrary steady time, far from the clock's epoch so that times before it exist.
const SteadyTime kStart = SteadyTime{} + 1000h;

std::string_view name(CrashResponse response) {
  return response == CrashResponse::reload_now ? "reload_now" : "show_crashed_page";
}

TEST(CrashReloadPolicy, OnlyReloadsWithinTheSpanCountTowardsTheLimit) {
  const struct {
    std::vector<std::chrono::seconds> reloads_before_now;  // how long before `now` each was
    CrashResponse response;
  } cases[] = {
      {{}, CrashResponse::reload_now},
      {{10s}, CrashResponse::reload_now},
      {{10s, 20s}, CrashResponse::reload_now},
      {{10s, 20s, 30s}, CrashResponse::show_crashed_page},
      {{1s, 2s, 299s}, CrashResponse::show_crashed_page},
      // Five minutes old no longer counts.
      {{1s, 2s, 300s}, CrashResponse::reload_now},
      {{301s, 600s, 3600s, 7200s}, CrashResponse::reload_now},
      {{1s, 2s, 400s, 500s}, CrashResponse::reload_now},
      // A reload "after" now cannot come from a steady clock; it counts, so it never adds one.
      {{-5s, 1s, 2s}, CrashResponse::show_crashed_page},
  };
  const SteadyTime now = kStart;
  for (const auto& c : cases) {
    std::vector<SteadyTime> reloads;
    std::string described;
    for (auto before : c.reloads_before_now) {
      reloads.push_back(now - before);
      described += std::to_string(before.count()) + " s before; ";
    }
    EXPECT_EQ(name(respond_to_crash(reloads, now)), name(c.response)) << described;
  }
}

class CrashReloadPolicyTest : public ::testing::Test {
 protected:
  // The content process ends `after` the start of the test.
  std::string_view end_at(std::chrono::seconds after) {
    return name(policy_.content_process_ended(kStart + after));
  }

  CrashReloadPolicy policy_;
};

TEST_F(CrashReloadPolicyTest, ThreeReloadsThenTheCrashedPageUntilTheSpanHasPassed) {
  EXPECT_EQ(end_at(0s), "reload_now");
  EXPECT_EQ(end_at(40s), "reload_now");
  EXPECT_EQ(end_at(80s), "reload_now");
  EXPECT_EQ(end_at(120s), "show_crashed_page");
  // The crashed page's own process ending again still shows it.
  EXPECT_EQ(end_at(200s), "show_crashed_page");
  // Once the first reload is five minutes old, one more reload is allowed, then the next
  // after that.
  EXPECT_EQ(end_at(300s), "reload_now");
  EXPECT_EQ(end_at(301s), "show_crashed_page");
  EXPECT_EQ(end_at(340s), "reload_now");
}

TEST_F(CrashReloadPolicyTest, AUserReloadStartsTheCountAgain) {
  EXPECT_EQ(end_at(0s), "reload_now");
  EXPECT_EQ(end_at(1s), "reload_now");
  EXPECT_EQ(end_at(2s), "reload_now");
  EXPECT_EQ(end_at(3s), "show_crashed_page");
  policy_.user_reloaded();
  EXPECT_EQ(end_at(4s), "reload_now");
  EXPECT_EQ(end_at(5s), "reload_now");
  EXPECT_EQ(end_at(6s), "reload_now");
  EXPECT_EQ(end_at(7s), "show_crashed_page");
}

TEST_F(CrashReloadPolicyTest, ProcessesEndingRarelyAreReloadedEveryTime) {
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(end_at(i * 150s), "reload_now") << i;
}

}  // namespace
}  // namespace shell
