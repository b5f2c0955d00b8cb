#include "text/json_string.hpp"

#include "text/utf8.hpp"

namespace text {
namespace {

// Four hex digits at `at`; -1 when they are not there.
long hex4(std::string_view text, std::size_t at) {
  if (at > text.size() || text.size() - at < 4)
    return -1;
  long value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const char c = text[i];
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return -1;
    }
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

std::expected<std::string, JsonStringError> read_json_string(std::string_view text,
                                                             std::size_t& pos) {
  if (pos >= text.size() || text[pos] != '"')
    return std::unexpected(JsonStringError{pos, "expected a string"});
  ++pos;
  std::string out;
  while (true) {
    if (pos >= text.size())
      return std::unexpected(JsonStringError{pos, "unterminated string"});
    const char c = text[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    if (static_cast<unsigned char>(c) < 0x20)
      return std::unexpected(JsonStringError{pos, "control character in a string"});
    if (c != '\\') {
      out.push_back(c);
      ++pos;
      continue;
    }
    ++pos;
    if (pos >= text.size())
      return std::unexpected(JsonStringError{pos, "unterminated escape"});
    const char e = text[pos];
    switch (e) {
      case '"':
      case '\\':
      case '/':
        out.push_back(e);
        break;
      case 'b':
        out.push_back('\b');
        break;
      case 'f':
        out.push_back('\f');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'u': {
        const long unit = hex4(text, pos + 1);
        if (unit < 0)
          return std::unexpected(JsonStringError{pos + 1, "malformed \\u escape"});
        pos += 4;
        char32_t cp = static_cast<char32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          // A high surrogate counts only with a low surrogate escape right after it; any other
          // escape there is read on its own next.
          const long low = text.substr(pos + 1, 2) == "\\u" ? hex4(text, pos + 3) : -1;
          if (low >= 0xDC00 && low <= 0xDFFF) {
            cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                 (static_cast<char32_t>(low) - 0xDC00);
            pos += 6;
          } else {
            cp = U'\uFFFD';
          }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
          cp = U'\uFFFD';
        }
        append_utf8(out, cp);
        break;
      }
      default:
        return std::unexpected(JsonStringError{pos, "unknown escape"});
    }
    ++pos;
  }
}

std::optional<std::string> decode_json_string(std::string_view literal) {
  std::size_t end = 0;
  auto text = read_json_string(literal, end);
  if (!text || end != literal.size()) {
    return std::nullopt;
  }
  // Escapes always decode to well-formed UTF-8 that starts with a leading byte, so no escape can
  // complete or split an ill-formed run of raw bytes: replacing over the whole text gives the
  // same as replacing run by run.
  return utf8_lossy(*text);
}

}  // namespace text
