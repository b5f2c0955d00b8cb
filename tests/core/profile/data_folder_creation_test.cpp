#include "core/profile/data_folder_creation.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

class DataFolderCreation : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    root_ = fs::temp_directory_path() / ("qiro-data-folder-" + std::to_string(seed()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(DataFolderCreation, CreatesEveryMissingParent) {
  const fs::path folder = root_ / "a" / "b" / "de.qiro.ops";
  ASSERT_TRUE(shell::create_data_folder(folder).has_value());
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(DataFolderCreation, AnExistingFolderKeepsWhatItHolds) {
  const fs::path folder = root_ / "de.qiro.ops";
  fs::create_directories(folder / "storage");
  std::ofstream(folder / "cookies.sqlite") << "kept";
  ASSERT_TRUE(shell::create_data_folder(folder).has_value());
  std::ifstream in(folder / "cookies.sqlite");
  std::string content;
  in >> content;
  EXPECT_EQ(content, "kept");
  EXPECT_TRUE(fs::is_directory(folder / "storage"));
}

TEST_F(DataFolderCreation, FailsWithTheSystemTextWhenAParentIsAFile) {
  std::ofstream(root_ / "file") << "x";
  const auto result = shell::create_data_folder(root_ / "file" / "share" / "de.qiro.ops");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, shell::ErrorKind::io);
  EXPECT_EQ(result.error().description, std::strerror(ENOTDIR));
}

TEST_F(DataFolderCreation, FailsWhenTheFolderItselfIsAFile) {
  std::ofstream(root_ / "de.qiro.ops") << "x";
  const auto result = shell::create_data_folder(root_ / "de.qiro.ops");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().description, std::strerror(ENOTDIR));
  EXPECT_TRUE(fs::is_regular_file(root_ / "de.qiro.ops"));
}

}  // namespace
