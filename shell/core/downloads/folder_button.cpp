#include "core/downloads/folder_button.hpp"

namespace shell {

std::optional<std::string> folder_button_label(const DownloadEnd& end, UiLanguage language) {
  if (end.outcome != DownloadOutcome::saved || end.folder.empty() || end.file_name.empty())
    return std::nullopt;
  return language == UiLanguage::german ? "Im _Ordner anzeigen" : "_Show in folder";
}

}  // namespace shell
