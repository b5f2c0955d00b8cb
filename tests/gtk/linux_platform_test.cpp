// The Linux platform pieces that need no display: the environment and worker threads.
#include <gtest/gtest.h>
#include <pthread.h>
#include <stdlib.h>

#include <string>
#include <thread>

#include "shell/environment.hpp"
#include "shell/thread.hpp"

namespace shell {
namespace {

TEST(LinuxEnvironment, ReadsTheThreeOutcomes) {
  const std::string name = "QIRO_SHELL_TEST_VARIABLE_" + std::to_string(getpid());
  unsetenv(name.c_str());
  EXPECT_EQ(read_env_var(name), EnvReading(EnvAbsent{}));
  setenv(name.c_str(), "", 1);
  EXPECT_EQ(read_env_var(name), EnvReading(EnvPresent{""}));
  setenv(name.c_str(), " https://ops.example.org/a?b ", 1);
  EXPECT_EQ(read_env_var(name), EnvReading(EnvPresent{" https://ops.example.org/a?b "}));
  setenv(name.c_str(), "https://ops.example.org/\xc3\x28", 1);
  EXPECT_EQ(read_env_var(name), EnvReading(EnvNotUnicode{}));
  // Linux matches names exactly; another case is another variable.
  std::string lower = name;
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(read_env_var(lower), EnvReading(EnvAbsent{}));
  unsetenv(name.c_str());
}

struct SeenOnWorker {
  bool ran = false;
  bool other_thread = false;
  std::size_t stack_size = 0;
  std::string name;
};

SeenOnWorker run_and_look(const ThreadOptions& options) {
  SeenOnWorker seen;
  const std::thread::id caller = std::this_thread::get_id();
  auto ran = run_on_new_thread(options, [&] {
    seen.ran = true;
    seen.other_thread = std::this_thread::get_id() != caller;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
      pthread_attr_getstacksize(&attributes, &seen.stack_size);
      pthread_attr_destroy(&attributes);
    }
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    seen.name = name;
  });
  EXPECT_TRUE(ran) << (ran ? "" : ran.error().description);
  return seen;
}

TEST(LinuxThread, RunsWithTheReservedStackAndNameAndWaits) {
  const SeenOnWorker seen = run_and_look({"build-context", 8 * 1024 * 1024});
  EXPECT_TRUE(seen.ran);  // run_on_new_thread waited for the task
  EXPECT_TRUE(seen.other_thread);
  EXPECT_GE(seen.stack_size, 8u * 1024 * 1024);
  EXPECT_LT(seen.stack_size, 9u * 1024 * 1024);
  EXPECT_EQ(seen.name, "build-context");
}

TEST(LinuxThread, LongNamesAreCutToWhatLinuxKeeps) {
  const SeenOnWorker seen = run_and_look({"a-rather-long-thread-name", 1024 * 1024});
  EXPECT_TRUE(seen.ran);
  EXPECT_EQ(seen.name, "a-rather-long-t");
}

TEST(LinuxThread, ZeroKeepsTheDefaultStack) {
  const SeenOnWorker seen = run_and_look({"default-stack", 0});
  EXPECT_TRUE(seen.ran);
  EXPECT_GT(seen.stack_size, 0u);
}

TEST(LinuxThread, RefusedStackSizeGivesTheOsTextAndDoesNotRun) {
  bool ran = false;
  // Below PTHREAD_STACK_MIN: the attribute is refused with EINVAL.
  auto result = run_on_new_thread({"tiny", 1}, [&ran] { ran = true; });
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().description, "Invalid argument (os error 22)");
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace shell
