#include "core/profile/instance_profile.hpp"

namespace shell {

std::string instance_profile_folder(std::string_view data_folder, int n, PathStyle style) {
  if (n <= 1 || data_folder.empty()) {
    return std::string(data_folder);
  }
  return data_folder_path(data_folder, "instance-" + std::to_string(n), style).value_or("");
}

std::expected<InstanceProfile, Error> claim_instance_profile(
    std::string_view data_folder, PathStyle style,
    const std::function<std::expected<ClaimResult, Error>(const std::string& folder, int n)>&
        claim) {
  if (data_folder.empty()) {
    return std::unexpected(Error{ErrorKind::invalid_input, "No data folder to claim a profile in"});
  }
  for (int n = 1; n <= max_instance_profiles; ++n) {
    std::string folder = instance_profile_folder(data_folder, n, style);
    const auto result = claim(folder, n);
    if (!result) {
      return std::unexpected(result.error());
    }
    if (*result == ClaimResult::claimed) {
      return InstanceProfile{std::move(folder), n};
    }
  }
  return std::unexpected(
      Error{ErrorKind::io, "Too many instances are running: every profile folder is in use"});
}

}  // namespace shell
