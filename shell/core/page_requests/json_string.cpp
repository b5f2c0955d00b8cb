#include "core/page_requests/json_string.hpp"

#include "url/json_string.hpp"
#include "url/utf8.hpp"

namespace shell {

std::optional<std::string> decode_json_string(std::string_view literal) {
  std::size_t end = 0;
  auto text = url::read_json_string(literal, end);
  if (!text || end != literal.size()) {
    return std::nullopt;
  }
  // Escapes always decode to well-formed UTF-8 that starts with a leading byte, so no escape can
  // complete or split an ill-formed run of raw bytes: replacing over the whole text gives the
  // same as replacing run by run.
  return url::utf8_lossy(*text);
}

}  // namespace shell
