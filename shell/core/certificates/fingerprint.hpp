// A certificate's fingerprint as people compare it: the SHA-256 digest of its DER bytes in
// upper-case hexadecimal pairs joined by colons ("3F:A0:...", 95 characters), the form that
// certificate viewers and `openssl x509 -fingerprint -sha256` show.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace shell {

// Empty for an empty certificate: there is nothing to take the fingerprint of.
std::string sha256_fingerprint(std::span<const std::uint8_t> der);

}  // namespace shell
