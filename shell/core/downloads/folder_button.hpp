// The button of a download's notice that shows the saved file in its folder, as browsers offer.
#pragma once

#include <optional>
#include <string>

#include "core/downloads/download_notice.hpp"
#include "core/ui_language/ui_language.hpp"

namespace shell {

// The button's label for the download that ended so: only a saved file, in a known
// folder, has a folder to show. The letter after the underscore is the button's access key
// (GTK writes it so; the Windows backend writes "&" for it).
std::optional<std::string> folder_button_label(const DownloadEnd& end, UiLanguage language);

}  // namespace shell
