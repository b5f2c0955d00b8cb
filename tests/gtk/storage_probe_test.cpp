#include "gtk/linux.storage_probe.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using shell::gtk::probe_storage;

class StorageProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    root_ = fs::temp_directory_path() / ("qiro-storage-probe-" + std::to_string(seed()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(StorageProbe, AWritableFolderTakesTheFileAndKeepsNothingOfIt) {
  const auto probe = probe_storage(root_.string());
  EXPECT_TRUE(probe.written) << probe.failure;
  EXPECT_EQ(probe.failure, "");
  ASSERT_TRUE(probe.free_bytes);
  EXPECT_GT(*probe.free_bytes, 0u);
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(StorageProbe, AFailedWriteCarriesTheSystemsText) {
  const auto missing = probe_storage((root_ / "missing").string());
  EXPECT_FALSE(missing.written);
  EXPECT_EQ(missing.failure, std::strerror(ENOENT));
  EXPECT_FALSE(missing.free_bytes);
}

}  // namespace
