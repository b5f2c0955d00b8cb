#include "core/keys/kept_zoom.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/keys/zoom_levels.hpp"

namespace shell {
namespace {

// Far more than the lines of every installation anyone uses; anything larger is not ours.
constexpr std::size_t kLargestContent = 64 * 1024;
constexpr std::size_t kLongestOrigin = 2048;

// The level `factor` stands for, within the rounding of the text.
std::optional<double> level_of(double factor) {
  for (double level : kZoomLevels) {
    if (std::fabs(level - factor) < 0.0005)
      return level;
  }
  return std::nullopt;
}

// An origin is printable ASCII without spaces: what window_origin gives.
bool is_origin(std::string_view origin) {
  if (origin.empty() || origin.size() > kLongestOrigin)
    return false;
  for (char c : origin) {
    if (c <= ' ' || c > '~')
      return false;
  }
  return true;
}

struct Line {
  std::string_view origin;
  double level;
};

std::optional<Line> parse_line(std::string_view line) {
  const auto space = line.find(' ');
  if (space == std::string_view::npos)
    return std::nullopt;
  const std::string_view origin = line.substr(0, space);
  const std::string_view number = line.substr(space + 1);
  if (!is_origin(origin) || number.empty())
    return std::nullopt;
  double factor = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), factor,
                                            std::chars_format::fixed);
  if (error != std::errc() || end != number.data() + number.size())
    return std::nullopt;
  const auto level = level_of(factor);
  if (!level)
    return std::nullopt;
  return Line{origin, *level};
}

std::vector<Line> parse(std::string_view content) {
  std::vector<Line> lines;
  if (content.size() > kLargestContent)
    return lines;
  while (!content.empty()) {
    const auto end = content.find('\n');
    const std::string_view line = content.substr(0, end);
    content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
    if (auto parsed = parse_line(line))
      lines.push_back(*parsed);
  }
  return lines;
}

std::string format_level(double level) {
  char buffer[32];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, level, std::chars_format::fixed, 2);
  return error == std::errc() ? std::string(buffer, end) : std::string("1.00");
}

}  // namespace

std::optional<double> kept_zoom(std::string_view content, std::string_view origin) {
  std::optional<double> kept;
  // The last line for an origin counts, as a file edited by hand would mean.
  for (const Line& line : parse(content)) {
    if (line.origin == origin)
      kept = line.level;
  }
  return kept;
}

std::string keep_zoom(std::string_view content, std::string_view origin, double factor) {
  std::string kept;
  for (const Line& line : parse(content)) {
    if (line.origin == origin)
      continue;
    kept.append(line.origin).append(" ").append(format_level(line.level)).append("\n");
  }
  const auto level = level_of(factor);
  if (is_origin(origin) && level && *level != kDefaultZoom)
    kept.append(origin).append(" ").append(format_level(*level)).append("\n");
  return kept;
}

bool zoom_is_the_installations(const url::Url& installation, std::string_view document) {
  const auto parsed = url::parse(document);
  return parsed && (parsed->scheme == "https" || parsed->scheme == "http") &&
         parsed->origin() == installation.origin();
}

}  // namespace shell
