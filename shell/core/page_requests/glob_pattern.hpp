// The patterns of grant entries: window labels, web view labels and page URLs are matched
// against glob patterns in which "*" stands for any run of bytes (also none) and "?" for exactly
// one byte; every other byte stands for itself. Matching is by bytes and case-sensitive.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace shell {

bool glob_matches(std::string_view pattern, std::string_view text);

// Whether any of the patterns matches; an empty list matches nothing.
bool any_glob_matches(std::span<const std::string> patterns, std::string_view text);

}  // namespace shell
