// Only a saved file's notice offers to show it in its folder, in the user's language.
#include "core/downloads/folder_button.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(FolderButton, OnlyASavedFileInAKnownFolderHasOne) {
  using enum DownloadOutcome;
  const struct {
    DownloadEnd end;
    UiLanguage language;
    std::optional<std::string> label;
  } cases[] = {
      {{saved, "report.csv", "/home/u/Downloads", ""}, UiLanguage::english, "_Show in folder"},
      {{saved, "report.csv", "/home/u/Downloads", ""}, UiLanguage::german, "Im _Ordner anzeigen"},
      {{saved, "report.csv", "", ""}, UiLanguage::english, std::nullopt},
      {{saved, "", "/home/u/Downloads", ""}, UiLanguage::english, std::nullopt},
      // A failed download's partial file is gone or kept under another name: nothing to show.
      {{failed, "report.csv", "/home/u/Downloads", "No space left on device"},
       UiLanguage::english,
       std::nullopt},
      {{cancelled, "report.csv", "/home/u/Downloads", ""}, UiLanguage::german, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(folder_button_label(c.end, c.language), c.label) << c.end.file_name << c.end.folder;
}

}  // namespace
}  // namespace shell
