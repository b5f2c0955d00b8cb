// SHA-256 (FIPS 180-4), for the fingerprints of certificates that the failure page shows.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace shell {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::span<const std::uint8_t> bytes);

}  // namespace shell
