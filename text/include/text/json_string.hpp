// Reading one JSON string literal (RFC 8259) into UTF-8, for every reader of JSON text that the
// project has: the JSON value reader, the URL tools' test data and the shell's page messages.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace text {

struct JsonStringError {
  std::size_t at;         // the byte where reading stopped
  std::string_view what;  // e.g. "unterminated string"
};

// Reads the literal whose opening quote is at `pos` and moves `pos` past its closing quote.
// Escapes are decoded; a \u escape of a lone surrogate becomes U+FFFD (no UTF-8 form exists for
// it). Unescaped bytes are copied as they are, so bytes that are not UTF-8 are left to the caller;
// unescaped control characters are an error.
std::expected<std::string, JsonStringError> read_json_string(std::string_view text,
                                                             std::size_t& pos);

// The text of a literal such as "\"a\\u0000b\"" (quotes included, nothing around them), or
// nothing when it is not exactly one well-formed literal. Bytes at or above 0x80 are taken as
// UTF-8 and ill-formed ones become U+FFFD.
//
// The shell reads the web engine's strings this way. The engine hands strings over as UTF-8,
// which has no form for a lone UTF-16 surrogate: its own conversion drops the rest of such a
// string. Its JSON form, on the other hand, writes a lone surrogate as a \u escape, so reading
// the JSON form keeps every character; each lone surrogate becomes U+FFFD, as the WHATWG UTF-8
// encoder does it.
std::optional<std::string> decode_json_string(std::string_view literal);

}  // namespace text
