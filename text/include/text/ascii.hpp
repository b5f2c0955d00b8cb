// ASCII letter case, for the names and tags that compare without regard to it (schemes, hosts,
// language subtags, switches); bytes other than the 26 ASCII letters stay as they are.
#pragma once

#include <string_view>

namespace text {

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether `a` and `b` are the same once their ASCII letters are lowered.
bool ascii_iequal(std::string_view a, std::string_view b);

}  // namespace text
