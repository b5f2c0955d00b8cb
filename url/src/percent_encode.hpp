// Percent-encode sets and the byte-level encode helpers of the URL parser.
//
// The parser works on UTF-8 bytes. Every set contains all code points above U+007E, so
// UTF-8 percent-encoding a code point is the same as percent-encoding each of its bytes that is
// in the set; that is what these helpers do.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace url::detail {

class EncodeSet {
 public:
  // The C0 control percent-encode set: C0 controls and everything above U+007E.
  constexpr EncodeSet() {
    for (int b = 0; b < 0x20; ++b)
      bits_[b] = true;
    for (int b = 0x7F; b < 0x100; ++b)
      bits_[b] = true;
  }
  constexpr EncodeSet with(std::string_view more) const {
    EncodeSet out = *this;
    for (char c : more)
      out.bits_[static_cast<unsigned char>(c)] = true;
    return out;
  }
  constexpr bool contains(unsigned char b) const { return bits_[b]; }

 private:
  std::array<bool, 256> bits_{};
};

inline constexpr EncodeSet c0_control_set{};
inline constexpr EncodeSet fragment_set = c0_control_set.with(" \"<>`");
inline constexpr EncodeSet query_set = c0_control_set.with(" \"#<>");
inline constexpr EncodeSet special_query_set = query_set.with("'");
// Without U+005E (^): today's engines leave it as it is in paths (see url/README.md).
inline constexpr EncodeSet path_set = query_set.with("?`{}");
inline constexpr EncodeSet userinfo_set = path_set.with("/:;=@[\\]^|");

inline void append_percent_encoded_byte(std::string& out, unsigned char b) {
  static constexpr char hex[] = "0123456789ABCDEF";
  const char encoded[3] = {'%', hex[b >> 4], hex[b & 0x0F]};
  out.append(encoded, 3);
}

// Appends `bytes` to `out`, percent-encoding (upper-case hex) each byte that is in `set`.
void append_percent_encoded(std::string& out, std::string_view bytes, const EncodeSet& set);

constexpr bool is_ascii_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr int hex_value(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return c - 'A' + 10;
}

}  // namespace url::detail
