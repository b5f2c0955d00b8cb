#include "core/navigation/form_parameters.hpp"

#include <algorithm>

#include "text/percent_decode.hpp"

namespace shell {
namespace {

std::string decode(std::string_view piece) {
  std::string spaced(piece);
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  return text::percent_decode(spaced);
}

}  // namespace

FormParameters parse_form_parameters(std::string_view query) {
  FormParameters parameters;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view piece = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
    if (piece.empty())
      continue;
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos)
      parameters.emplace_back(decode(piece), std::string{});
    else
      parameters.emplace_back(decode(piece.substr(0, equals)), decode(piece.substr(equals + 1)));
  }
  return parameters;
}

const std::string* single_parameter(const FormParameters& parameters, std::string_view name) {
  const std::string* found = nullptr;
  for (const auto& [key, value] : parameters) {
    if (key != name)
      continue;
    if (found != nullptr)
      return nullptr;
    found = &value;
  }
  return found;
}

}  // namespace shell
