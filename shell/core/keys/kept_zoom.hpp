// The zoom the user chose, kept between runs per installation as browsers keep it per site: one
// small text file in the data folder, a line "<origin> <factor>" for each installation whose
// zoom is not 100 %, such as "https://ops.example.org 1.25".
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace shell
