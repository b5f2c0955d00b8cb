// urlparse: drives the URL parser from outside. Reads JSON lines
//   {"input": "...", "base": null | "..."}
// and writes one JSON line each: the URL's getters, {"failure": "<description>"} when it does
// not parse (or its base does not), or {"error": "..."} for a line that is not such an object.
// A bad line never stops the tool.
#include <cstdio>
#include <iostream>
#include <string>

#include "text/json.hpp"
#include "url/url.hpp"

namespace {

void append_field(std::string& out, std::string_view name, std::string_view value, bool first) {
  if (!first)
    out.push_back(',');
  text::append_json_string(out, name);
  out.push_back(':');
  text::append_json_string(out, value);
}

std::string error_line(std::string_view what) {
  std::string out = "{";
  append_field(out, "error", what, true);
  out += "}";
  return out;
}

std::string failure_line(url::Failure failure) {
  std::string out = "{";
  append_field(out, "failure", url::describe(failure), true);
  out += "}";
  return out;
}

std::string result_line(const url::Url& u) {
  std::string out = "{";
  append_field(out, "href", u.href(), true);
  append_field(out, "protocol", u.protocol(), false);
  append_field(out, "username", u.username, false);
  append_field(out, "password", u.password, false);
  append_field(out, "host", u.host_and_port(), false);
  append_field(out, "hostname", u.hostname(), false);
  append_field(out, "port", u.port_text(), false);
  append_field(out, "pathname", u.pathname(), false);
  append_field(out, "search", u.search(), false);
  append_field(out, "hash", u.hash(), false);
  append_field(out, "origin", u.origin(), false);
  out += "}";
  return out;
}

std::string answer(std::string_view line) {
  auto value = text::parse_json(line);
  if (!value)
    return error_line(value.error());
  const text::JsonObject* object = value->as_object();
  if (object == nullptr)
    return error_line("expected an object with \"input\" and \"base\"");
  const auto input = object->find("input");
  if (input == object->end() || input->second.as_string() == nullptr) {
    return error_line("\"input\" must be a string");
  }
  url::Url base;
  const url::Url* base_pointer = nullptr;
  if (const auto b = object->find("base"); b != object->end() && !b->second.is_null()) {
    const std::string* text = b->second.as_string();
    if (text == nullptr)
      return error_line("\"base\" must be null or a string");
    auto parsed = url::parse(*text);
    if (!parsed)
      return failure_line(parsed.error());
    base = std::move(*parsed);
    base_pointer = &base;
  }
  auto parsed = url::parse(*input->second.as_string(), base_pointer);
  if (!parsed)
    return failure_line(parsed.error());
  return result_line(*parsed);
}

bool is_blank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (is_blank(line))
      continue;
    std::string out = answer(line);
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);  // one answer per line, so a driver can talk to the tool line by line
  }
  return 0;
}
