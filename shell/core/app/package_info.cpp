#include "core/app/package_info.hpp"

namespace shell {

std::expected<PackageInfo, SemVerError> make_package_info(std::string_view name,
                                                          std::string_view version_text,
                                                          std::string_view authors,
                                                          std::string_view description,
                                                          std::string_view package_name) {
  auto version = parse_semver(version_text);
  if (!version)
    return std::unexpected(version.error());
  return PackageInfo{std::string(name), std::move(*version), authors, description, package_name};
}

}  // namespace shell
