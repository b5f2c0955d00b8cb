#include "core/certificates/pem.hpp"

#include <string>

namespace shell {
namespace {

constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
constexpr std::string_view kEnd = "-----END CERTIFICATE-----";

// The 6-bit value of a Base64 character, or -1.
int base64_value(char c) {
  if (c >= 'A' && c <= 'Z')
    return c - 'A';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 26;
  if (c >= '0' && c <= '9')
    return c - '0' + 52;
  if (c == '+')
    return 62;
  if (c == '/')
    return 63;
  return -1;
}

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::unexpected<Error> invalid(std::string what) {
  return std::unexpected(Error{ErrorKind::invalid_input, "PEM certificate: " + std::move(what)});
}

std::expected<std::vector<std::uint8_t>, Error> decode_base64(std::string_view body) {
  std::vector<std::uint8_t> out;
  std::uint32_t group = 0;
  int in_group = 0;
  int padding = 0;
  for (char c : body) {
    if (is_space(c))
      continue;
    if (c == '=') {
      ++padding;
      if (in_group + padding > 4 || in_group < 2)
        return invalid("misplaced padding");
      continue;
    }
    const int value = base64_value(c);
    if (value < 0)
      return invalid("a character that is not Base64");
    if (padding > 0)
      return invalid("data after the padding");
    group = group << 6 | std::uint32_t(value);
    if (++in_group == 4) {
      out.push_back(std::uint8_t(group >> 16));
      out.push_back(std::uint8_t(group >> 8));
      out.push_back(std::uint8_t(group));
      group = 0;
      in_group = 0;
    }
  }
  if (in_group == 0 && padding == 0)
    return out;
  if (in_group + padding != 4)
    return invalid("the last group is cut off");
  // Two characters carry one byte, three carry two.
  group <<= 6 * padding;
  out.push_back(std::uint8_t(group >> 16));
  if (in_group == 3)
    out.push_back(std::uint8_t(group >> 8));
  return out;
}

}  // namespace

std::expected<std::vector<std::uint8_t>, Error> der_from_pem(std::string_view pem) {
  const auto begin = pem.find(kBegin);
  if (begin == std::string_view::npos)
    return invalid("no BEGIN CERTIFICATE line");
  const std::string_view rest = pem.substr(begin + kBegin.size());
  const auto end = rest.find(kEnd);
  if (end == std::string_view::npos)
    return invalid("no END CERTIFICATE line");
  auto der = decode_base64(rest.substr(0, end));
  if (der && der->empty())
    return invalid("the block is empty");
  return der;
}

}  // namespace shell
