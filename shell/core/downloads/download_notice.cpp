#include "core/downloads/download_notice.hpp"

#include "text/utf8.hpp"

namespace shell {

std::optional<DownloadNotice> notice_for(const DownloadEnd& end) {
  const std::string name = "\xE2\x80\x9C" + text::utf8_lossy(end.file_name) + "\xE2\x80\x9D";
  switch (end.outcome) {
    case DownloadOutcome::cancelled:
      return std::nullopt;
    case DownloadOutcome::saved: {
      std::string text = name + " was saved";
      if (!end.folder.empty())
        text += " in " + text::utf8_lossy(end.folder);
      return DownloadNotice{false, "Download finished", text + "."};
    }
    case DownloadOutcome::failed: {
      std::string text = name + " could not be downloaded";
      if (!end.reason.empty())
        text += ": " + text::utf8_lossy(end.reason);
      return DownloadNotice{true, "Download failed", text + "."};
    }
  }
  return std::nullopt;
}

}  // namespace shell
