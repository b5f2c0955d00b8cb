// Where the web engine keeps the user's browsing data: the folder named after the application
// identifier inside the user's local application-data folder.
//
// Paths are plain strings so that both backends can use these functions: the Linux backend
// hands in its environment, the Windows backend the known folder it resolved.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

enum class PathStyle {
  posix,    // '/' separates components
  windows,  // '\' separates components; '/' is accepted as one too
};

// The user's local application-data folder on Linux, following the XDG base directory rules:
// $XDG_DATA_HOME when it is set to an absolute path (a relative one is invalid and ignored),
// otherwise $HOME/.local/share. Without a usable absolute HOME the folder cannot be
// resolved, and nullopt says so.
std::optional<std::string> xdg_data_home(std::optional<std::string_view> xdg_data_home_value,
                                         std::optional<std::string_view> home_value);

// The data folder: `base` joined with `identifier`. An empty base means the local
// application-data folder could not be resolved, so there is no data folder (nullopt) and the
// engine keeps its own default location.
std::optional<std::string> data_folder_path(std::string_view base, std::string_view identifier,
                                            PathStyle style);

// The same for the UTF-16 paths of the Windows backend (always PathStyle::windows).
std::optional<std::u16string> data_folder_path(std::u16string_view base,
                                               std::u16string_view identifier);

}  // namespace shell
