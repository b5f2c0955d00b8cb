#include "wpt_cases.hpp"

#include <fstream>
#include <sstream>

#include "text/json.hpp"

namespace idna_test {
namespace {

std::expected<WptCase, std::string> read_case(const text::JsonObject& object) {
  WptCase item;
  bool has_input = false;
  bool has_output = false;
  for (const auto& [key, value] : object) {
    if (key == "input" && value.as_string()) {
      item.input = *value.as_string();
      has_input = true;
    } else if (key == "output" && (value.as_string() || value.is_null())) {
      if (value.as_string()) {
        item.output = *value.as_string();
      }
      has_output = true;
    } else if (key == "comment" && value.as_string()) {
      item.comment = *value.as_string();
    } else {
      return std::unexpected("unexpected key " + key);
    }
  }
  if (!has_input || !has_output) {
    return std::unexpected(std::string("incomplete object"));
  }
  return item;
}

}  // namespace

std::expected<std::vector<WptCase>, std::string> parse_wpt_cases(std::string_view json) {
  auto document = text::parse_json(json);
  if (!document) {
    return std::unexpected(document.error());
  }
  const auto* items = std::get_if<text::JsonArray>(&document->data);
  if (!items) {
    return std::unexpected(std::string("expected an array"));
  }
  std::vector<WptCase> out;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const text::JsonValue& item = (*items)[i];
    if (item.as_string()) {
      continue;  // a comment
    }
    const auto* object = item.as_object();
    if (!object) {
      return std::unexpected("item " + std::to_string(i) + ": not an object");
    }
    auto parsed = read_case(*object);
    if (!parsed) {
      return std::unexpected("item " + std::to_string(i) + ": " + parsed.error());
    }
    out.push_back(std::move(*parsed));
  }
  return out;
}

std::expected<std::string, std::string> read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::unexpected("cannot open " + path);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace idna_test
