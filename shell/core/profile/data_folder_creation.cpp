#include "core/profile/data_folder_creation.hpp"

#include <system_error>

namespace shell {

std::expected<void, Error> create_data_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return std::unexpected(Error{ErrorKind::io, error.message()});
  }
  // create_directories reports success when the path already names something; only a folder
  // can hold the engine's data.
  if (!std::filesystem::is_directory(folder, error)) {
    const auto reason = error ? error : std::make_error_code(std::errc::not_a_directory);
    return std::unexpected(Error{ErrorKind::io, reason.message()});
  }
  return {};
}

}  // namespace shell
