// What the user is told when a download ends.
#include "core/downloads/download_notice.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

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
    const auto notice = notice_for(c.end);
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
