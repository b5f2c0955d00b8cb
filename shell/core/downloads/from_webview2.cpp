#include "core/downloads/from_webview2.hpp"

namespace shell {

DownloadOutcome download_outcome_of_webview2_interruption(int reason) {
  return reason == 26 || reason == 27 ? DownloadOutcome::cancelled : DownloadOutcome::failed;
}

std::string_view webview2_interruption_text(int reason, UiLanguage language) {
  const bool german = language == UiLanguage::german;
  switch (reason) {
    case 2:
      return german ? "die Datei konnte dort nicht geschrieben werden"
                    : "the file could not be written there";
    case 3:
      return german ? "der Datentr\u00e4ger ist voll" : "the disk is full";
    case 4:
      return german ? "der Dateiname ist zu lang" : "the file name is too long";
    case 5:
      return german ? "die Datei ist zu gro\u00df f\u00fcr den Datentr\u00e4ger"
                    : "the file is too large for the disk";
    case 6:
    case 8:
    case 9:
      return german ? "Windows hat die Datei blockiert" : "Windows blocked the file";
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
      return german ? "die Netzwerkverbindung ist abgebrochen" : "the network connection failed";
    case 20:
    case 22:
      return german ? "der Server hat den Download abgelehnt" : "the server refused the download";
    case 17:
    case 18:
    case 19:
    case 21:
    case 23:
    case 24:
    case 25:
      return german ? "der Server hat den Download abgebrochen"
                    : "the server broke the download off";
    default:
      return german ? "der Download wurde unterbrochen" : "the download was interrupted";
  }
}

}  // namespace shell
