#include "core/downloads/from_webview2.hpp"

namespace shell {

DownloadOutcome download_outcome_of_webview2_interruption(int reason) {
  return reason == 26 || reason == 27 ? DownloadOutcome::cancelled : DownloadOutcome::failed;
}

std::string_view webview2_interruption_text(int reason) {
  switch (reason) {
    case 2:
      return "the file could not be written there";
    case 3:
      return "the disk is full";
    case 4:
      return "the file name is too long";
    case 5:
      return "the file is too large for the disk";
    case 6:
    case 8:
    case 9:
      return "Windows blocked the file";
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
      return "the network connection failed";
    case 20:
    case 22:
      return "the server refused the download";
    case 17:
    case 18:
    case 19:
    case 21:
    case 23:
    case 24:
    case 25:
      return "the server broke the download off";
    default:
      return "the download was interrupted";
  }
}

}  // namespace shell
