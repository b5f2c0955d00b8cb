// What the user is told when a download ends.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/ui_language/ui_language.hpp"

namespace shell {

enum class DownloadOutcome {
  saved,      // the file is complete where the user chose (or beside it, see DownloadEnd)
  failed,     // the engine or the file system gave up
  cancelled,  // the user cancelled, in the save dialog or otherwise
};

struct DownloadEnd {
  DownloadOutcome outcome = DownloadOutcome::failed;
  std::string_view file_name = {};  // the name it was saved under, or was to be saved under
  std::string_view folder = {};     // where; may be empty when no place was chosen yet
  std::string_view reason = {};     // for a failure: the engine's or the system's text
  // For a failure whose complete file stayed under the name the engine wrote it to.
  std::string_view kept_as = {};
  // For a failure: the place chosen in the dialog is no folder of this computer.
  bool not_a_local_place = false;
  // The user's language tags, most preferred first: the notice speaks the first the client
  // speaks.
  std::span<const std::string> languages = {};
};

struct DownloadNotice {
  bool error = false;
  std::string title;
  std::string text;
};

// A finished download is reported with its name and folder, a failed one with its name and the
// reason; a cancelled one is not reported (the user did it). The texts are valid UTF-8 even when
// the names are not.
std::optional<DownloadNotice> notice_for(const DownloadEnd& end, UiLanguage language);

// The words of the save dialog a download opens with.
struct SaveDialogTexts {
  std::string title;
  std::string save;    // the button that saves
  std::string cancel;  // the button that cancels the download

  friend bool operator==(const SaveDialogTexts&, const SaveDialogTexts&) = default;
};

SaveDialogTexts save_dialog_texts(UiLanguage language);

}  // namespace shell
