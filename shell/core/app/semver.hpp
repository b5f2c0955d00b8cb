// Semantic versions (Semantic Versioning 2.0.0): the parsed form of a version text such as
// "0.1.0" or "1.0.0-rc.1+build.5".
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  // Dot-separated identifiers after "-" and after "+", as written (numeric identifiers of the
  // pre-release part carry no leading zero, so the text is their canonical form).
  std::vector<std::string> pre_release;
  std::vector<std::string> build;

  friend bool operator==(const SemVer&, const SemVer&) = default;
};

// Why a text is not a semantic version; `description` says where and what.
struct SemVerError {
  std::string description;

  friend bool operator==(const SemVerError&, const SemVerError&) = default;
};

// The whole text must be a version: no surrounding spaces, no "v" prefix, no missing parts.
std::expected<SemVer, SemVerError> parse_semver(std::string_view text);

// The version text again, e.g. "0.1.0" or "1.0.0-alpha.1+001".
std::string to_string(const SemVer& version);

}  // namespace shell
