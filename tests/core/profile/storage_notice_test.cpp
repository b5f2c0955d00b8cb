#include "core/profile/storage_notice.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/utf8.hpp"

namespace {

using shell::StorageProbe;
using shell::UiLanguage;

constexpr std::uint64_t MiB = 1024 * 1024;
constexpr char folder[] = "/home/u/.local/share/de.qiro.ops";

struct Case {
  const char* name;
  StorageProbe probe;
  UiLanguage language;
  std::optional<std::string> title;  // nullopt: no notice
  std::string text;
};

TEST(StorageNotice, SaysWhatIsWrongWithTheFolderAndWhatToDo) {
  const Case cases[] = {
      {"written with room to spare", {true, "", 200 * MiB}, UiLanguage::english, std::nullopt, ""},
      {"written, room unknown", {true, "", std::nullopt}, UiLanguage::german, std::nullopt, ""},
      {"written with exactly the least room",
       {true, "", shell::min_free_bytes},
       UiLanguage::english,
       std::nullopt,
       ""},
      {"read-only folder",
       {false, "Read-only file system", 200 * MiB},
       UiLanguage::english,
       "Your data is not being saved",
       "Nothing can be saved in the data folder \u201c/home/u/.local/share/de.qiro.ops\u201d "
       "(Read-only file system). You can keep working, but sign-ins and settings will be lost "
       "when you close the window. Make sure you are allowed to write to this folder and that its "
       "drive has free space, then start the application again."},
      {"full disk: the write failed, which outweighs the space",
       {false, "No space left on device", 0},
       UiLanguage::german,
       "Ihre Daten werden nicht gespeichert",
       "Im Datenordner \u201e/home/u/.local/share/de.qiro.ops\u201c kann nichts gespeichert "
       "werden (No space left on device). Sie k\u00f6nnen weiterarbeiten, aber Anmeldungen und "
       "Einstellungen gehen verloren, sobald Sie das Fenster schlie\u00dfen. Sorgen Sie "
       "daf\u00fcr, dass Sie in diesem Ordner schreiben d\u00fcrfen und auf seinem Laufwerk "
       "Platz frei ist, und starten Sie die Anwendung dann neu."},
      {"the system's text ends with a full stop",
       {false, "The media is write protected. ", 200 * MiB},
       UiLanguage::english,
       "Your data is not being saved",
       "Nothing can be saved in the data folder \u201c/home/u/.local/share/de.qiro.ops\u201d "
       "(The media is write protected). You can keep working, but sign-ins and settings will be "
       "lost when you close the window. Make sure you are allowed to write to this folder and that "
       "its drive has free space, then start the application again."},
      {"failure without the system's text",
       {false, "", std::nullopt},
       UiLanguage::english,
       "Your data is not being saved",
       "Nothing can be saved in the data folder \u201c/home/u/.local/share/de.qiro.ops\u201d. "
       "You can keep working, but sign-ins and settings will be lost when you close the window. "
       "Make sure you are allowed to write to this folder and that its drive has free space, then "
       "start the application again."},
      {"written, one byte short of the least room",
       {true, "", shell::min_free_bytes - 1},
       UiLanguage::english,
       "The drive is almost full",
       "The drive of the data folder \u201c/home/u/.local/share/de.qiro.ops\u201d has only 7 MB "
       "free. Sign-ins and settings may not be saved. Free some space on the drive, then start "
       "the application again."},
      {"written on a nearly full drive",
       {true, "", 8 * 1024},
       UiLanguage::german,
       "Das Laufwerk ist fast voll",
       "Auf dem Laufwerk des Datenordners \u201e/home/u/.local/share/de.qiro.ops\u201c ist "
       "weniger als 1 MB frei. Anmeldungen und Einstellungen werden m\u00f6glicherweise "
       "nicht gespeichert. Schaffen Sie Platz auf dem Laufwerk und starten Sie die Anwendung "
       "dann neu."},
      {"written on a nearly full drive, English",
       {true, "", 0},
       UiLanguage::english,
       "The drive is almost full",
       "The drive of the data folder \u201c/home/u/.local/share/de.qiro.ops\u201d has less than "
       "1 MB free. Sign-ins and settings may not be saved. Free some space on the drive, "
       "then start the application again."},
  };
  for (const auto& c : cases) {
    const auto notice = shell::storage_notice(folder, c.probe, c.language);
    ASSERT_EQ(notice.has_value(), c.title.has_value()) << c.name;
    if (!notice)
      continue;
    EXPECT_EQ(notice->title, *c.title) << c.name;
    EXPECT_EQ(notice->text, c.text) << c.name;
  }
}

TEST(StorageNotice, NamesAFolderThatIsNotUtf8InValidText) {
  const StorageProbe probe{false, "Permission denied", std::nullopt};
  for (const auto language : {UiLanguage::english, UiLanguage::german}) {
    const auto notice = shell::storage_notice("/home/\xFF\xFEu/data", probe, language);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(text::is_valid_utf8(notice->text)) << notice->text;
    EXPECT_NE(notice->text.find("/home/\uFFFD\uFFFDu/data"), std::string::npos) << notice->text;
  }
}

}  // namespace
