// WebView2's interrupt reasons as a download's outcome and the words for its notice.
#include "core/downloads/from_webview2.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace shell {
namespace {

using enum DownloadOutcome;

TEST(Webview2Interruptions, EveryReasonHasItsOutcomeAndItsWords) {
  constexpr std::string_view interrupted = "the download was interrupted";
  constexpr std::string_view network = "the network connection failed";
  constexpr std::string_view refused = "the server refused the download";
  constexpr std::string_view broken_off = "the server broke the download off";
  constexpr std::string_view blocked = "Windows blocked the file";
  const struct {
    int reason;
    DownloadOutcome outcome;
    std::string_view text;
  } cases[] = {
      {0, failed, interrupted},
      {1, failed, interrupted},
      {2, failed, "the file could not be written there"},
      {3, failed, "the disk is full"},
      {4, failed, "the file name is too long"},
      {5, failed, "the file is too large for the disk"},
      {6, failed, blocked},
      {7, failed, interrupted},
      {8, failed, blocked},
      {9, failed, blocked},
      {10, failed, interrupted},
      {11, failed, interrupted},
      {12, failed, network},
      {13, failed, network},
      {14, failed, network},
      {15, failed, network},
      {16, failed, network},
      {17, failed, broken_off},
      {18, failed, broken_off},
      {19, failed, broken_off},
      {20, failed, refused},
      {21, failed, broken_off},
      {22, failed, refused},
      {23, failed, broken_off},
      {24, failed, broken_off},
      {25, failed, broken_off},
      // The user's cancelling and the client's end.
      {26, cancelled, interrupted},
      {27, cancelled, interrupted},
      {28, failed, interrupted},
      {29, failed, interrupted},
      // A newer runtime's reasons.
      {30, failed, interrupted},
      {-1, failed, interrupted},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(download_outcome_of_webview2_interruption(c.reason), c.outcome) << c.reason;
    EXPECT_EQ(webview2_interruption_text(c.reason, UiLanguage::english), c.text) << c.reason;
  }
}

TEST(WebView2Interruptions, TheWordsAreInTheUsersLanguage) {
  const struct {
    int reason;
    std::string_view german;
  } cases[] = {
      {3, "der Datentr\u00e4ger ist voll"},           {6, "Windows hat die Datei blockiert"},
      {13, "die Netzwerkverbindung ist abgebrochen"}, {22, "der Server hat den Download abgelehnt"},
      {30, "der Download wurde unterbrochen"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(webview2_interruption_text(c.reason, UiLanguage::german), c.german) << c.reason;
}

}  // namespace
}  // namespace shell
