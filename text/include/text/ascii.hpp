// ASCII letter case, for the names and tags that compare without regard to it (schemes, hosts,
// language subtags, switches); bytes other than the 26 ASCII letters stay as they are.
#pragma once

#include <string_view>

namespace text {

char ascii_lower(char c);
char ascii_upper(char c);

// Whether `a` and `b` are the same once their ASCII letters are lowered.
bool ascii_iequal(std::string_view a, std::string_view b);

}  // namespace text
