// What the user is told when a download ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

enum class DownloadOutcome {
  saved,      // the file is complete where the user chose (or beside it, see DownloadEnd)
  failed,     // the engine or the file system gave up
  cancelled,  // the user cancelled, in the save dialog or otherwise
};

struct DownloadEnd {
  DownloadOutcome outcome = DownloadOutcome::failed;
  std::string_view file_name;  // the name it was saved under, or was to be saved under
  std::string_view folder;     // where; may be empty when no place was chosen yet
  std::string_view reason;     // for a failure: the engine's or the system's text
};

struct DownloadNotice {
  bool error = false;
  std::string title;
  std::string text;
};

// A finished download is reported with its name and folder, a failed one with its name and the
// reason; a cancelled one is not reported (the user did it). The texts are valid UTF-8 even when
// the names are not.
std::optional<DownloadNotice> notice_for(const DownloadEnd& end);

}  // namespace shell
