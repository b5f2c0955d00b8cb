#include "core/app/semver.hpp"

#include <limits>

namespace shell {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_identifier_char(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

bool all_digits(std::string_view text) {
  for (char c : text) {
    if (!is_digit(c))
      return false;
  }
  return true;
}

std::unexpected<SemVerError> fail(std::string_view text, std::string_view why) {
  return std::unexpected(
      SemVerError{"\"" + std::string(text) + "\" is not a semantic version: " + std::string(why)});
}

// A major, minor or patch number: digits only, no leading zero, and it must fit 64 bits.
std::expected<std::uint64_t, std::string> parse_number(std::string_view part,
                                                       std::string_view name) {
  if (part.empty())
    return std::unexpected(std::string(name) + " number is empty");
  if (!all_digits(part))
    return std::unexpected(std::string(name) + " number is not a number");
  if (part.size() > 1 && part.front() == '0') {
    return std::unexpected(std::string(name) + " number has a leading zero");
  }
  std::uint64_t value = 0;
  constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  for (char c : part) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (max - digit) / 10) {
      return std::unexpected(std::string(name) + " number is too large");
    }
    value = value * 10 + digit;
  }
  return value;
}

// Splits at '.', checking each identifier; numeric pre-release identifiers may not have a
// leading zero, build identifiers may.
std::expected<std::vector<std::string>, std::string> parse_identifiers(std::string_view part,
                                                                       bool pre_release) {
  const std::string_view what = pre_release ? "pre-release" : "build metadata";
  std::vector<std::string> identifiers;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = part.find('.', start);
    const std::string_view id =
        part.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (id.empty())
      return std::unexpected(std::string(what) + " has an empty identifier");
    for (char c : id) {
      if (!is_identifier_char(c)) {
        return std::unexpected(std::string(what) + " has a character outside [0-9A-Za-z-]");
      }
    }
    if (pre_release && id.size() > 1 && id.front() == '0' && all_digits(id)) {
      return std::unexpected(std::string(what) + " has a numeric identifier with a leading zero");
    }
    identifiers.emplace_back(id);
    if (dot == std::string_view::npos)
      break;
    start = dot + 1;
  }
  return identifiers;
}

}  // namespace

std::expected<SemVer, SemVerError> parse_semver(std::string_view text) {
  std::string_view rest = text;
  std::string_view build_part;
  bool has_build = false;
  if (const auto plus = rest.find('+'); plus != std::string_view::npos) {
    build_part = rest.substr(plus + 1);
    rest = rest.substr(0, plus);
    has_build = true;
  }
  std::string_view pre_part;
  bool has_pre = false;
  if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
    pre_part = rest.substr(dash + 1);
    rest = rest.substr(0, dash);
    has_pre = true;
  }

  std::string_view parts[3];
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = rest.find('.', start);
    if (count == 3)
      return fail(text, "more than three version numbers");
    parts[count++] =
        rest.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (dot == std::string_view::npos)
      break;
    start = dot + 1;
  }
  if (count != 3)
    return fail(text, "expected major.minor.patch");

  SemVer version;
  const std::string_view names[3] = {"major", "minor", "patch"};
  std::uint64_t* fields[3] = {&version.major, &version.minor, &version.patch};
  for (std::size_t i = 0; i < 3; ++i) {
    auto number = parse_number(parts[i], names[i]);
    if (!number)
      return fail(text, number.error());
    *fields[i] = *number;
  }
  if (has_pre) {
    auto ids = parse_identifiers(pre_part, true);
    if (!ids)
      return fail(text, ids.error());
    version.pre_release = std::move(*ids);
  }
  if (has_build) {
    auto ids = parse_identifiers(build_part, false);
    if (!ids)
      return fail(text, ids.error());
    version.build = std::move(*ids);
  }
  return version;
}

std::string to_string(const SemVer& version) {
  std::string text = std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                     std::to_string(version.patch);
  const auto append = [&text](char lead, const std::vector<std::string>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      text += i == 0 ? lead : '.';
      text += ids[i];
    }
  };
  append('-', version.pre_release);
  append('+', version.build);
  return text;
}

}  // namespace shell
