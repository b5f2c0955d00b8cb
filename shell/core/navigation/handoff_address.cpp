#include "core/navigation/handoff_address.hpp"

#include <cstddef>

#include "core/navigation/navigation_policy.hpp"
#include "url/url.hpp"

namespace shell {
namespace {

// RFC 3986 allows these and "%" outside its escapes; the serializer leaves only opaque paths
// (mailto:, tel:) with characters beyond them.
bool allowed_in_uri(unsigned char c) {
  if (c <= 0x20 || c >= 0x7F)
    return false;
  switch (c) {
    case '"':
    case '<':
    case '>':
    case '\\':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}':
      return false;
    default:
      return true;
  }
}

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::optional<std::string> handoff_address(std::string_view url) {
  auto parsed = url::parse(url);
  if (!parsed)
    return std::nullopt;
  if (parsed->scheme != "http" && parsed->scheme != "https" && !is_system_scheme(parsed->scheme))
    return std::nullopt;
  constexpr char kHex[] = "0123456789ABCDEF";
  const std::string href = parsed->href();
  std::string out;
  for (std::size_t i = 0; i < href.size(); ++i) {
    const auto c = static_cast<unsigned char>(href[i]);
    // A "%" that starts no escape stands for itself.
    const bool lone_percent =
        c == '%' && (i + 2 >= href.size() || !is_hex(href[i + 1]) || !is_hex(href[i + 2]));
    if (allowed_in_uri(c) && !lone_percent) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace shell
