#include "core/profile/storage_notice.hpp"

#include "text/utf8.hpp"

namespace shell {
namespace {

constexpr std::uint64_t mebibyte = 1024 * 1024;

std::string quoted(std::string_view folder, UiLanguage language) {
  const std::string name = text::utf8_lossy(folder);
  return language == UiLanguage::german ? "\u201e" + name + "\u201c" : "\u201c" + name + "\u201d";
}

std::string free_space(std::uint64_t bytes, UiLanguage language) {
  const bool german = language == UiLanguage::german;
  if (bytes < mebibyte)
    return german ? "weniger als 1 MB" : "less than 1 MB";
  return (german ? "nur noch " : "only ") + std::to_string(bytes / mebibyte) + " MB";
}

StorageNotice cannot_write(const std::string& folder, std::string_view failure,
                           UiLanguage language) {
  // Some systems end their texts with a full stop, which the sentence around it has already.
  while (!failure.empty() && (failure.back() == '.' || failure.back() == ' '))
    failure.remove_suffix(1);
  const std::string reason = failure.empty() ? "" : " (" + text::utf8_lossy(failure) + ")";
  if (language == UiLanguage::german)
    return {"Ihre Daten werden nicht gespeichert",
            "Im Datenordner " + folder + " kann nichts gespeichert werden" + reason +
                ". Sie k\u00f6nnen weiterarbeiten, aber Anmeldungen und Einstellungen gehen "
                "verloren, sobald Sie das Fenster schlie\u00dfen. Sorgen Sie daf\u00fcr, "
                "dass Sie in diesem Ordner schreiben d\u00fcrfen und auf seinem Laufwerk Platz "
                "frei ist, und starten Sie die Anwendung dann neu."};
  return {"Your data is not being saved",
          "Nothing can be saved in the data folder " + folder + reason +
              ". You can keep working, but sign-ins and settings will be lost when you close the "
              "window. Make sure you are allowed to write to this folder and that its drive has "
              "free space, then start the application again."};
}

StorageNotice low_space(const std::string& folder, std::uint64_t bytes, UiLanguage language) {
  if (language == UiLanguage::german)
    return {"Das Laufwerk ist fast voll",
            "Auf dem Laufwerk des Datenordners " + folder + " ist " + free_space(bytes, language) +
                " frei. Anmeldungen und Einstellungen werden m\u00f6glicherweise nicht "
                "gespeichert. Schaffen Sie Platz auf dem Laufwerk und starten Sie die Anwendung "
                "dann neu."};
  return {"The drive is almost full",
          "The drive of the data folder " + folder + " has " + free_space(bytes, language) +
              " free. Sign-ins and settings may not be saved. Free some space on the drive, then "
              "start the application again."};
}

}  // namespace

std::optional<StorageNotice> storage_notice(std::string_view folder, const StorageProbe& probe,
                                            UiLanguage language) {
  const std::string shown = quoted(folder, language);
  if (!probe.written)
    return cannot_write(shown, probe.failure, language);
  if (probe.free_bytes && *probe.free_bytes < min_free_bytes)
    return low_space(shown, *probe.free_bytes, language);
  return std::nullopt;
}

}  // namespace shell
