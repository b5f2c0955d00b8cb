// Percent-decoding of a URL piece (a host, a path) as the URL Standard defines it, on bytes.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Every "%" followed by two hexadecimal digits becomes that byte; a "%" without two digits
// stays as it is. The result is bytes, not necessarily UTF-8.
std::string percent_decode(std::string_view input);

}  // namespace text
