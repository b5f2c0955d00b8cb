// A rule of the runtime that the client broke: {"event":"rule_broken","rule":...} and what
// else the place knows. Every test's clean exit rejects such a record, so a broken rule fails
// the test even where the double goes on as the runtime might.
#pragma once

#include <string_view>

#include "json_lines_log.hpp"

namespace fake_webview2 {

// The record, for the caller to add fields to and write.
Record rule_broken(std::string_view rule);

}  // namespace fake_webview2
