// Creating the web view data folder before anything else of the web view happens.
#pragma once

#include <expected>
#include <filesystem>

#include "core/error.hpp"

namespace shell {

// Creates `folder` with every missing parent; an existing folder is left as it is (nothing in
// it is ever removed or rewritten). A failure carries the operating system's text for the
// error, such as "Not a directory" when a parent is a regular file.
std::expected<void, Error> create_data_folder(const std::filesystem::path& folder);

}  // namespace shell
