#include "core/profile/instance_profile.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using shell::ClaimResult;
using shell::PathStyle;

TEST(InstanceProfileFolder, MainProfileIsTheDataFolder) {
  EXPECT_EQ(shell::instance_profile_folder("/d/de.qiro.ops", 1, PathStyle::posix),
            "/d/de.qiro.ops");
  EXPECT_EQ(shell::instance_profile_folder("/d/de.qiro.ops", 2, PathStyle::posix),
            "/d/de.qiro.ops/instance-2");
  EXPECT_EQ(shell::instance_profile_folder("C:\\L\\de.qiro.ops", 12, PathStyle::windows),
            "C:\\L\\de.qiro.ops\\instance-12");
}

// Stands in for the lock: folders in `busy` are held by other running instances.
struct FakeClaims {
  std::set<std::string> busy;
  std::vector<std::string> tried;
  std::string failing;

  std::expected<ClaimResult, shell::Error> operator()(const std::string& folder, int) {
    tried.push_back(folder);
    if (folder == failing) {
      return std::unexpected(shell::Error{shell::ErrorKind::io, "Permission denied"});
    }
    return busy.contains(folder) ? ClaimResult::busy : ClaimResult::claimed;
  }
};

TEST(ClaimInstanceProfile, TakesTheFirstFreeFolderInOrder) {
  struct Case {
    const char* name;
    std::set<std::string> busy;
    std::string expected;
    int expected_n;
  };
  const Case cases[] = {
      {"alone: the main profile", {}, "/d", 1},
      {"second instance", {"/d"}, "/d/instance-2", 2},
      {"third instance", {"/d", "/d/instance-2"}, "/d/instance-3", 3},
      {"a gap left by an instance that ended is reused",
       {"/d", "/d/instance-3"},
       "/d/instance-2",
       2},
      {"the main profile is taken back first", {"/d/instance-2"}, "/d", 1},
  };
  for (const auto& c : cases) {
    FakeClaims claims{c.busy, {}, {}};
    const auto profile = shell::claim_instance_profile("/d", PathStyle::posix, std::ref(claims));
    ASSERT_TRUE(profile.has_value()) << c.name;
    EXPECT_EQ(profile->folder, c.expected) << c.name;
    EXPECT_EQ(profile->n, c.expected_n) << c.name;
    EXPECT_EQ(claims.tried.back(), c.expected) << c.name;
  }
}

TEST(ClaimInstanceProfile, AnErrorEndsTheSearch) {
  FakeClaims claims{{"/d"}, {}, "/d/instance-2"};
  const auto profile = shell::claim_instance_profile("/d", PathStyle::posix, std::ref(claims));
  ASSERT_FALSE(profile.has_value());
  EXPECT_EQ(profile.error().description, "Permission denied");
  EXPECT_EQ(claims.tried.size(), 2u);
}

TEST(ClaimInstanceProfile, GivesUpWhenEveryFolderIsBusy) {
  int calls = 0;
  const auto profile = shell::claim_instance_profile(
      "/d", PathStyle::posix,
      [&](const std::string&, int) -> std::expected<ClaimResult, shell::Error> {
        ++calls;
        return ClaimResult::busy;
      });
  ASSERT_FALSE(profile.has_value());
  EXPECT_EQ(calls, shell::max_instance_profiles);
}

TEST(ClaimInstanceProfile, NoDataFolderIsAnError) {
  const auto profile = shell::claim_instance_profile(
      "", PathStyle::posix,
      [](const std::string&, int) -> std::expected<ClaimResult, shell::Error> {
        return ClaimResult::claimed;
      });
  ASSERT_FALSE(profile.has_value());
  EXPECT_EQ(profile.error().kind, shell::ErrorKind::invalid_input);
}

}  // namespace
