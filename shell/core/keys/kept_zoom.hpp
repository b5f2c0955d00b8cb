// The zoom the user chose, kept between runs per installation as browsers keep it per site: one
// small text file in the data folder, a line "<origin> <factor>" for each installation whose
// zoom is not 100 %, such as "https://ops.example.org 1.25".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <url/url.hpp>

namespace shell {

// The name of the file in the data folder.
inline constexpr std::string_view kKeptZoomFile = "zoom";

// The factor kept for `origin` in the file's `content`; nullopt when none is kept. Only a factor
// that zooming can reach (one of kZoomLevels) counts: a line that is not ours, a factor that is
// not a level and content too large for this file are ignored.
std::optional<double> kept_zoom(std::string_view content, std::string_view origin);

// The file's content once `factor` is chosen for `origin`: that origin's line says the new
// factor (or goes, for 100 % or a factor that is not a level), the other origins' well-formed
// lines stay, anything else goes.
std::string keep_zoom(std::string_view content, std::string_view origin, double factor);

// Whether the zoom chosen while `document` is shown is the installation's to keep: only on the
// installation's own origin. The engine may bring back another site's zoom on the way (a
// sign-in provider's page), which is not the user's choice for the installation.
bool zoom_is_the_installations(const url::Url& installation, std::string_view document);

}  // namespace shell
