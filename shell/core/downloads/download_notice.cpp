#include "core/downloads/download_notice.hpp"

#include "text/utf8.hpp"

namespace shell {

std::optional<DownloadNotice> notice_for(const DownloadEnd& end, UiLanguage language) {
  const bool german = language == UiLanguage::german;
  const std::string name = (german ? "\u201e" : "\u201c") + text::utf8_lossy(end.file_name) +
                           (german ? "\u201c" : "\u201d");
  switch (end.outcome) {
    case DownloadOutcome::cancelled:
      return std::nullopt;
    case DownloadOutcome::saved: {
      std::string text = name;
      if (!end.folder.empty())
        text += (german ? " wurde in " : " was saved in ") + text::utf8_lossy(end.folder) +
                (german ? " gespeichert." : ".");
      else
        text += german ? " wurde gespeichert." : " was saved.";
      return DownloadNotice{false, german ? "Download abgeschlossen" : "Download finished", text};
    }
    case DownloadOutcome::failed: {
      std::string text =
          name + (german ? " konnte nicht heruntergeladen werden" : " could not be downloaded");
      std::string reason = text::utf8_lossy(end.reason);
      if (end.not_a_local_place)
        reason = german ? "Der gew\u00e4hlte Ort ist kein Ordner dieses Computers"
                        : "the chosen place is not a folder of this computer";
      if (!reason.empty())
        text += ": " + reason;
      if (!end.kept_as.empty()) {
        text += german ? "; die Datei liegt noch unter " + text::utf8_lossy(end.kept_as)
                       : "; it was kept as " + text::utf8_lossy(end.kept_as);
      }
      return DownloadNotice{true, german ? "Download fehlgeschlagen" : "Download failed",
                            text + "."};
    }
  }
  return std::nullopt;
}

SaveDialogTexts save_dialog_texts(UiLanguage language) {
  if (language == UiLanguage::german)
    return {"Download speichern", "Speichern", "Abbrechen"};
  return {"Save Download", "Save", "Cancel"};
}

}  // namespace shell
