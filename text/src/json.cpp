#include "text/json.hpp"

#include <cstddef>

#include "text/json_string.hpp"

namespace text {
namespace {

// Deep nesting is valid JSON but nothing we read needs it; the cap keeps the recursive
// reader's stack bounded for hostile input.
constexpr int max_depth = 64;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::expected<JsonValue, std::string> document() {
    auto value = parse_value(0);
    if (!value)
      return value;
    skip_whitespace();
    if (pos_ != text_.size())
      return fail("unexpected text after the value");
    return value;
  }

 private:
  std::unexpected<std::string> fail(std::string_view what) const {
    return std::unexpected("invalid JSON at byte " + std::to_string(pos_) + ": " +
                           std::string(what));
  }

  void skip_whitespace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }

  bool consume_literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word)
      return false;
    pos_ += word.size();
    return true;
  }

  std::expected<JsonValue, std::string> parse_value(int depth) {
    if (depth > max_depth)
      return fail("nested too deeply");
    skip_whitespace();
    if (pos_ >= text_.size())
      return fail("expected a value");
    const char c = text_[pos_];
    if (c == '"') {
      auto s = parse_string();
      if (!s)
        return std::unexpected(s.error());
      return JsonValue{std::move(*s)};
    }
    if (c == '{')
      return parse_object(depth);
    if (c == '[')
      return parse_array(depth);
    if (consume_literal("null"))
      return JsonValue{nullptr};
    if (consume_literal("true"))
      return JsonValue{true};
    if (consume_literal("false"))
      return JsonValue{false};
    if (c == '-' || (c >= '0' && c <= '9'))
      return parse_number();
    return fail("expected a value");
  }

  std::expected<JsonValue, std::string> parse_number() {
    const std::size_t start = pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
        ++pos_;
      return pos_ - from;
    };
    if (text_[pos_] == '-')
      ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '0') {
      ++pos_;
    } else if (digits() == 0) {
      return fail("malformed number");
    }
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      if (digits() == 0)
        return fail("malformed number");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
        ++pos_;
      if (digits() == 0)
        return fail("malformed number");
    }
    return JsonValue{JsonValue::Number{std::string(text_.substr(start, pos_ - start))}};
  }

  std::expected<JsonValue, std::string> parse_array(int depth) {
    ++pos_;  // '['
    JsonArray items;
    skip_whitespace();
    if (pos_ < text_.size() && text_[pos_] == ']') {
      ++pos_;
      return JsonValue{std::move(items)};
    }
    while (true) {
      auto item = parse_value(depth + 1);
      if (!item)
        return item;
      items.push_back(std::move(*item));
      skip_whitespace();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        return JsonValue{std::move(items)};
      }
      return fail("expected ',' or ']'");
    }
  }

  std::expected<JsonValue, std::string> parse_object(int depth) {
    ++pos_;  // '{'
    JsonObject members;
    skip_whitespace();
    if (pos_ < text_.size() && text_[pos_] == '}') {
      ++pos_;
      return JsonValue{std::move(members)};
    }
    while (true) {
      skip_whitespace();
      if (pos_ >= text_.size() || text_[pos_] != '"')
        return fail("expected a member name");
      auto name = parse_string();
      if (!name)
        return std::unexpected(name.error());
      skip_whitespace();
      if (pos_ >= text_.size() || text_[pos_] != ':')
        return fail("expected ':'");
      ++pos_;
      auto value = parse_value(depth + 1);
      if (!value)
        return value;
      if (members.contains(*name))
        return fail("duplicate member \"" + *name + "\"");
      members.emplace(std::move(*name), std::move(*value));
      skip_whitespace();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == '}') {
        ++pos_;
        return JsonValue{std::move(members)};
      }
      return fail("expected ',' or '}'");
    }
  }

  std::expected<std::string, std::string> parse_string() {
    auto text = read_json_string(text_, pos_);
    if (!text) {
      pos_ = text.error().at;
      return fail(text.error().what);
    }
    return std::move(*text);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::expected<JsonValue, std::string> parse_json(std::string_view text) {
  return Reader(text).document();
}

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out.push_back('"');
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (b < 0x20 || b == 0x7F) {
          out += "\\u00";
          out.push_back(hex[b >> 4]);
          out.push_back(hex[b & 0xF]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

}  // namespace text
