#include "host_parser.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

#include "idna.hpp"
#include "ip_address.hpp"
#include "percent_encode.hpp"
#include "text/percent_decode.hpp"
#include "text/utf8.hpp"

namespace url::detail {
namespace {

constexpr bool is_forbidden_host_code_point(unsigned char c) {
  switch (c) {
    case 0x00:
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '#':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|':
      return true;
    default:
      return false;
  }
}

constexpr bool is_forbidden_domain_code_point(unsigned char c) {
  return is_forbidden_host_code_point(c) || c <= 0x1F || c == '%' || c == 0x7F;
}

std::optional<Failure> parse_opaque_host(std::string_view input, Host& host) {
  for (char c : input) {
    if (is_forbidden_host_code_point(static_cast<unsigned char>(c))) {
      return Failure::invalid_domain_character;
    }
  }
  host.kind = input.empty() ? HostKind::empty : HostKind::opaque;
  append_percent_encoded(host.serialized, input, c0_control_set);
  return std::nullopt;
}

}  // namespace

bool ascii_domain_to_ascii(std::string_view domain, std::string& out, bool* has_forbidden) {
  // Per byte: its ASCII lower case, and flags.
  enum : std::uint8_t { non_ascii = 1, forbidden = 2, dot_or_hyphen = 4 };
  struct Tables {
    std::array<char, 256> lower{};
    std::array<std::uint8_t, 256> flags{};
  };
  static constexpr Tables tables = [] {
    Tables t;
    for (int c = 0; c < 256; ++c) {
      t.lower[c] = static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
      if (c >= 0x80)
        t.flags[c] |= non_ascii;
      if (is_forbidden_domain_code_point(static_cast<unsigned char>(c)))
        t.flags[c] |= forbidden;
    }
    t.flags['.'] |= dot_or_hyphen;
    t.flags['-'] |= dot_or_hyphen;
    return t;
  }();
  if (domain.empty())
    return false;
  out.resize(domain.size());
  std::size_t label_start = 0;
  std::uint8_t seen = 0;
  for (std::size_t i = 0; i < domain.size(); ++i) {
    const auto b = static_cast<unsigned char>(domain[i]);
    const std::uint8_t flags = tables.flags[b];
    out[i] = tables.lower[b];
    seen |= flags;
    if ((flags & dot_or_hyphen) == 0)
      continue;
    if (b == '.') {
      label_start = i + 1;
    } else if (i == label_start + 3 && out[i - 1] == '-' && out[i - 2] == 'n' &&
               out[i - 3] == 'x') {
      return false;  // a Punycode label: needs decoding and checking
    }
  }
  if ((seen & non_ascii) != 0)
    return false;
  if (has_forbidden != nullptr)
    *has_forbidden = (seen & forbidden) != 0;
  return true;
}

std::optional<Failure> parse_host(std::string_view input, bool is_opaque, Host& host) {
  if (!input.empty() && input.front() == '[') {
    if (input.size() < 2 || input.back() != ']')
      return Failure::invalid_ipv6;
    const auto address = parse_ipv6(input.substr(1, input.size() - 2));
    if (!address)
      return Failure::invalid_ipv6;
    host.kind = HostKind::ipv6;
    host.serialized = "[" + serialize_ipv6(*address) + "]";
    return std::nullopt;
  }
  if (is_opaque)
    return parse_opaque_host(input, host);

  std::string& ascii = host.serialized;
  bool forbidden = true;
  // Most hosts are ASCII domains without '%' (itself forbidden in a domain) or any other
  // forbidden code point: one pass settles them.
  if (!ascii_domain_to_ascii(input, ascii, &forbidden) || forbidden) {
    std::string decoded;
    if (input.find('%') != std::string_view::npos) {
      decoded = text::percent_decode(input);
      input = decoded;
    }
    if (!ascii_domain_to_ascii(input, ascii)) {
      // Percent-decoding can produce invalid UTF-8; it reads as U+FFFD, which domain-to-ASCII
      // rejects.
      auto converted = idna::domain_to_ascii(text::decode_utf8(input), false);
      if (!converted || converted->empty())
        return Failure::invalid_international_domain;
      ascii = std::move(*converted);
    }
    for (char c : ascii) {
      if (is_forbidden_domain_code_point(static_cast<unsigned char>(c)))
        return Failure::invalid_domain_character;
    }
  }
  if (ends_in_a_number(ascii)) {
    const auto address = parse_ipv4(ascii);
    if (!address)
      return Failure::invalid_ipv4;
    host.kind = HostKind::ipv4;
    ascii = serialize_ipv4(*address);
    return std::nullopt;
  }
  host.kind = HostKind::domain;
  return std::nullopt;
}

}  // namespace url::detail
