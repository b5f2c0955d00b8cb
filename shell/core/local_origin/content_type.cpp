#include "core/local_origin/content_type.hpp"

#include "core/local_origin/content_sniff.hpp"

#include <array>
#include <utility>

namespace shell {

namespace {

using Row = std::pair<std::string_view, std::string_view>;

constexpr std::array by_extension_alone = {
    Row{"css", "text/css"},          Row{"less", "text/css"},
    Row{"sass", "text/css"},         Row{"styl", "text/css"},
    Row{"csv", "text/csv"},          Row{"html", "text/html"},
    Row{"js", "text/javascript"},    Row{"mjs", "text/javascript"},
    Row{"json", "application/json"}, Row{"jsonld", "application/ld+json"},
    Row{"svg", "image/svg+xml"},     Row{"txt", "text/plain"},
};

constexpr std::array unless_sniffed = {
    Row{"ico", "image/vnd.microsoft.icon"},
    Row{"mp4", "video/mp4"},
    Row{"rtf", "application/rtf"},
    Row{"bin", "application/octet-stream"},
};

constexpr std::string_view fallback = "text/html";

}  // namespace

std::string content_extension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  std::string extension(dot == std::string_view::npos ? path : path.substr(dot + 1));
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return extension;
}

std::string_view content_type_for(std::string_view path, std::string_view body) {
  const std::string extension = content_extension(path);
  for (const auto& [name, type] : by_extension_alone) {
    if (extension == name) {
      return type;
    }
  }
  if (const auto sniffed = sniff_content_type(body); sniffed && *sniffed != "text/plain") {
    return *sniffed;
  }
  for (const auto& [name, type] : unless_sniffed) {
    if (extension == name) {
      return type;
    }
  }
  return fallback;
}

}  // namespace shell
