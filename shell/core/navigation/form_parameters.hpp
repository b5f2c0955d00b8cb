// The name-value pairs of a URL's query, read as a form encodes them
// (application/x-www-form-urlencoded): what a server makes of `?a=1&b=x+y`.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shell {

using FormParameters = std::vector<std::pair<std::string, std::string>>;

// Splits at "&", drops empty pieces, splits each at its first "=", turns "+" into a space and
// percent-decodes both sides. Names and values are bytes, as the server receives them.
FormParameters parse_form_parameters(std::string_view query);

// The value of the one parameter called `name`; nothing when it is missing or given more than
// once (a request that names a parameter twice is ambiguous, and servers differ on which counts).
const std::string* single_parameter(const FormParameters& parameters, std::string_view name);

}  // namespace shell
