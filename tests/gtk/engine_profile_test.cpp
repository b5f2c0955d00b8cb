#include "gtk/linux.engine_profile.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using shell::gtk::claim_engine_profile;
using shell::gtk::prepare_data_folder;

class EngineProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    root_ = fs::temp_directory_path() / ("qiro-engine-profile-" + std::to_string(seed()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(EngineProfile, DataFolderFollowsTheEnvironmentAndIsCreated) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME", (root_ / "xdg").string(), (root_ / "home").string(),
       root_ / "xdg" / "de.qiro.ops"},
      {"HOME", std::nullopt, (root_ / "home").string(),
       root_ / "home" / ".local" / "share" / "de.qiro.ops"},
      {"relative XDG_DATA_HOME", "relative", (root_ / "h2").string(),
       root_ / "h2" / ".local" / "share" / "de.qiro.ops"},
      {"nothing usable", "relative", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home->c_str(), 1) : unsetenv("HOME");
    const auto folder = prepare_data_folder("de.qiro.ops");
    ASSERT_TRUE(folder.has_value()) << c.name;
    if (!c.expected) {
      EXPECT_FALSE(folder->has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(folder->has_value()) << c.name;
    EXPECT_EQ(fs::path(**folder), *c.expected) << c.name;
    EXPECT_TRUE(fs::is_directory(*c.expected)) << c.name;
  }
}

TEST_F(EngineProfile, FolderThatCannotBeCreatedGivesTheSystemText) {
  std::ofstream(root_ / "file") << "x";
  setenv("XDG_DATA_HOME", (root_ / "file" / "share").c_str(), 1);
  const auto folder = prepare_data_folder("de.qiro.ops");
  ASSERT_FALSE(folder.has_value());
  EXPECT_EQ(folder.error().description, std::strerror(ENOTDIR));
}

TEST_F(EngineProfile, EachClaimGetsAFolderOfItsOwn) {
  // Every claim opens the folder anew, and locks of separate opens exclude each other even
  // inside one process: the second and third claim act as further running clients.
  const std::string data = root_.string();
  const auto first = claim_engine_profile(data);
  const auto second = claim_engine_profile(data);
  const auto third = claim_engine_profile(data);
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->folder, data);
  EXPECT_EQ(first->instance, 1);
  EXPECT_EQ(second->folder, data + "/instance-2");
  EXPECT_EQ(third->folder, data + "/instance-3");
  EXPECT_TRUE(fs::is_directory(second->folder));
}

TEST_F(EngineProfile, ClaimEndsWithTheProcessHoldingIt) {
  const std::string data = root_.string();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const auto claimed = claim_engine_profile(data);
    const char answer = claimed && claimed->instance == 1 ? 'y' : 'n';
    (void)!write(ready[1], &answer, 1);
    pause();  // holds the claim until it is killed
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  const auto while_held = claim_engine_profile(data);
  ASSERT_TRUE(while_held);
  EXPECT_EQ(while_held->instance, 2);

  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  const auto after = claim_engine_profile(data);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->instance, 1);
}

TEST_F(EngineProfile, UnusableProfileFolderIsAnError) {
  // The main profile is busy and "instance-2" is a file: no folder can be made there.
  const std::string data = root_.string();
  ASSERT_TRUE(claim_engine_profile(data));
  std::ofstream(root_ / "instance-2") << "x";
  const auto claimed = claim_engine_profile(data);
  ASSERT_FALSE(claimed);
  EXPECT_EQ(claimed.error().description, std::strerror(ENOTDIR));
}

}  // namespace
