// What makes a signed bootstrapper acceptable besides the signature itself: the certificate
// chain that the signature check built ends in a root this machine trusts and has no fault, and
// its signer is the one we expect. WinVerifyTrust already refuses such chains on Windows; Wine's
// accepts a chain that ends in an unknown root, so the chain is judged here again, the same way
// everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qiro::webview2_setup {

// CERT_TRUST_* error bits of a chain (wincrypt.h), one per refused fault.
enum ChainFault : std::uint32_t {
  kRevoked = 0x00000004,
  kSignatureNotValid = 0x00000008,
  kNotValidForUsage = 0x00000010,
  kUntrustedRoot = 0x00000020,
  kCyclic = 0x00000080,
  kInvalidExtension = 0x00000100,
  kInvalidPolicyConstraints = 0x00000200,
  kInvalidBasicConstraints = 0x00000400,
  kInvalidNameConstraints = 0x00000800,
  kPartialChain = 0x00010000,
  kExplicitDistrust = 0x04000000,
  kNotSupportedCriticalExtension = 0x08000000,
};

// WinVerifyTrust's results (winerror.h) that are told in words of their own.
enum TrustResult : std::uint32_t {
  kNoSignature = 0x800B0100,         // TRUST_E_NOSIGNATURE
  kBadDigest = 0x80096010,           // TRUST_E_BAD_DIGEST
  kRootNotTrusted = 0x800B0109,      // CERT_E_UNTRUSTEDROOT
  kChainNotBuilt = 0x800B010A,       // CERT_E_CHAINING
  kSignerDistrusted = 0x800B0111,    // TRUST_E_EXPLICIT_DISTRUST
  kCertificateRevoked = 0x800B010C,  // CERT_E_REVOKED
  kCertificateExpired = 0x800B0101,  // CERT_E_EXPIRED
};

// Why a file that WinVerifyTrust refused with `result` is not run, or nothing when the result
// has no words of its own (the caller then tells the system's text of it).
std::optional<std::string> verdict_refusal(std::uint32_t result);

// Why a chain with these error bits is refused, or nothing when none of them is a refused fault.
// Time validity and revocation that could not be checked are left to WinVerifyTrust, which
// judges them at the signature's time stamp and with its own revocation setting.
std::optional<std::string> chain_refusal(std::uint32_t error_status);

// The signer is the expected one when the common name of the signing certificate's subject is
// exactly the expected name.
bool is_expected_signer(std::string_view common_name, std::string_view expected);

}  // namespace qiro::webview2_setup
