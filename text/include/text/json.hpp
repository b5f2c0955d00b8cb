// A small JSON reader of whole values and a writer of string literals: urlparse speaks JSON
// lines with them, and the tests read their JSON data with them.
#pragma once

#include <expected>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace text {

struct JsonValue;
using JsonObject = std::map<std::string, JsonValue, std::less<>>;
using JsonArray = std::vector<JsonValue>;

struct JsonValue {
  // Numbers are kept as their source text: no reader of ours computes with them.
  struct Number {
    std::string text;
  };
  std::variant<std::nullptr_t, bool, Number, std::string, JsonArray, JsonObject> data = nullptr;

  bool is_null() const { return std::holds_alternative<std::nullptr_t>(data); }
  const std::string* as_string() const { return std::get_if<std::string>(&data); }
  const JsonObject* as_object() const { return std::get_if<JsonObject>(&data); }
};

// Parses one JSON text (RFC 8259). Strings come out as UTF-8; a \u escape of a lone surrogate
// becomes U+FFFD, and bytes that are not valid UTF-8 pass through for the caller to replace.
// The error says what is wrong and at which byte.
std::expected<JsonValue, std::string> parse_json(std::string_view text);

// Appends `text` as a JSON string literal: quotes, backslashes and control characters escaped,
// everything else as it is.
void append_json_string(std::string& out, std::string_view text);

}  // namespace text
