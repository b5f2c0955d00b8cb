// What the user is told when a download ends.
#include "core/downloads/download_notice.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(DownloadNotice, InTheUsersLanguage) {
  using enum DownloadOutcome;
  const struct {
    DownloadEnd end;
    std::string_view title;
    std::string_view text;
  } cases[] = {
      {{saved, "report.csv", "/home/u/Downloads", ""},
       "Download abgeschlossen",
       "\u201ereport.csv\u201c wurde in /home/u/Downloads gespeichert."},
      {{saved, "report.csv", "", ""},
       "Download abgeschlossen",
       "\u201ereport.csv\u201c wurde gespeichert."},
      {{failed, "report.csv", "/home/u", "der Datentr\u00e4ger ist voll"},
       "Download fehlgeschlagen",
       "\u201ereport.csv\u201c konnte nicht heruntergeladen werden: der Datentr\u00e4ger ist "
       "voll."},
      {{failed, "report.csv", "/home/u", "Kein Speicherplatz", "/home/u/report.csv.Ab12.part"},
       "Download fehlgeschlagen",
       "\u201ereport.csv\u201c konnte nicht heruntergeladen werden: Kein Speicherplatz; die "
       "Datei liegt noch unter /home/u/report.csv.Ab12.part."},
      {{.outcome = failed, .file_name = "report.csv", .not_a_local_place = true},
       "Download fehlgeschlagen",
       "\u201ereport.csv\u201c konnte nicht heruntergeladen werden: Der gew\u00e4hlte Ort ist "
       "kein Ordner dieses Computers."},
  };
  for (const auto& c : cases) {
    const auto notice = notice_for(c.end, UiLanguage::german);
    ASSERT_TRUE(notice) << c.text;
    EXPECT_EQ(notice->title, c.title);
    EXPECT_EQ(notice->text, c.text);
  }
  const auto english = notice_for({.outcome = failed,
                                   .file_name = "a.bin",
                                   .reason = "No space left on device",
                                   .kept_as = "/d/a.bin.x.part"},
                                  UiLanguage::english);
  ASSERT_TRUE(english);
  EXPECT_EQ(english->text,
            "\u201ca.bin\u201d could not be downloaded: No space left on device; it was kept as "
            "/d/a.bin.x.part.");
  EXPECT_EQ(save_dialog_texts(UiLanguage::german),
            (SaveDialogTexts{"Download speichern", "Speichern", "Abbrechen"}));
  EXPECT_EQ(save_dialog_texts(UiLanguage::english),
            (SaveDialogTexts{"Save Download", "Save", "Cancel"}));
}

TEST(DownloadNotice, FinishedAndFailedDownloadsAreReportedCancelledOnesNot) {
  using enum DownloadOutcome;
  struct Case {
    DownloadEnd end;
    std::optional<DownloadNotice> notice;
  };
  const Case cases[] = {
      {{saved, "report.csv", "/home/u/Downloads", ""},
       DownloadNotice{false, "Download finished",
                      "\xE2\x80\x9Creport.csv\xE2\x80\x9D was saved in /home/u/Downloads."}},
      {{saved, "report.csv", "", ""},
       DownloadNotice{false, "Download finished", "\xE2\x80\x9Creport.csv\xE2\x80\x9D was saved."}},
      {{failed, "report.csv", "/home/u", "Connection terminated unexpectedly"},
       DownloadNotice{true, "Download failed",
                      "\xE2\x80\x9Creport.csv\xE2\x80\x9D could not be downloaded: Connection "
                      "terminated unexpectedly."}},
      {{failed, "report.csv", "", ""},
       DownloadNotice{true, "Download failed",
                      "\xE2\x80\x9Creport.csv\xE2\x80\x9D could not be downloaded."}},
      // Names from the file system need not be UTF-8; the text is.
      {{saved, "r\xFF.csv", "/home/\xFE", ""},
       DownloadNotice{false, "Download finished",
                      "\xE2\x80\x9Cr\xEF\xBF\xBD.csv\xE2\x80\x9D was saved in "
                      "/home/\xEF\xBF\xBD."}},
      {{cancelled, "report.csv", "/home/u", "cancelled by the user"}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto notice = notice_for(c.end, UiLanguage::english);
    ASSERT_EQ(notice.has_value(), c.notice.has_value()) << c.end.file_name;
    if (!notice)
      continue;
    EXPECT_EQ(notice->error, c.notice->error);
    EXPECT_EQ(notice->title, c.notice->title);
    EXPECT_EQ(notice->text, c.notice->text);
  }
}

}  // namespace
}  // namespace shell
