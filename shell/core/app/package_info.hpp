// Who the program is, as the shell reports it.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "core/app/semver.hpp"

namespace shell {

struct PackageInfo {
  std::string name;
  SemVer version;
  std::string_view authors;
  std::string_view description;
  std::string_view package_name;
};

// Fails when `version_text` is not a semantic version.
std::expected<PackageInfo, SemVerError> make_package_info(std::string_view name,
                                                          std::string_view version_text,
                                                          std::string_view authors,
                                                          std::string_view description,
                                                          std::string_view package_name);

}  // namespace shell
