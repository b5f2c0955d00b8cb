#include "core/certificates/fingerprint.hpp"

#include "core/certificates/sha256.hpp"

namespace shell {

std::string sha256_fingerprint(std::span<const std::uint8_t> der) {
  if (der.empty())
    return {};
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t byte : sha256(der)) {
    if (!out.empty())
      out.push_back(':');
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0xF]);
  }
  return out;
}

}  // namespace shell
