#include "gtk/linux.engine_processes.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

pid_t child_that_lives(std::chrono::milliseconds life) {
  const pid_t pid = fork();
  if (pid == 0) {
    usleep(static_cast<useconds_t>(std::chrono::microseconds(life).count()));
    _exit(0);
  }
  return pid;
}

TEST(WaitForEngineProcesses, ReturnsOnceTheChildrenHaveEnded) {
  // The child is never reaped while waiting: an ended child left as a zombie counts as ended.
  const pid_t child = child_that_lives(300ms);
  ASSERT_GT(child, 0);
  const auto start = Clock::now();
  shell::gtk::wait_for_engine_processes(20s);
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, 250ms);
  EXPECT_LT(waited, 15s);
  EXPECT_EQ(waitpid(child, nullptr, 0), child);
}

TEST(WaitForEngineProcesses, GivesUpAtTheLimit) {
  const pid_t child = child_that_lives(60s);
  ASSERT_GT(child, 0);
  const auto start = Clock::now();
  shell::gtk::wait_for_engine_processes(300ms);
  const auto waited = Clock::now() - start;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 15s);
}

TEST(WaitForEngineProcesses, NoChildrenNoWait) {
  const auto start = Clock::now();
  shell::gtk::wait_for_engine_processes(20s);
  EXPECT_LT(Clock::now() - start, 15s);
}

}  // namespace
