#include "signature_rules.hpp"

#include <array>
#include <utility>

namespace qiro::webview2_setup {
namespace {

constexpr std::array<std::pair<ChainFault, std::string_view>, 12> kFaultTexts{{
    {kUntrustedRoot, "its certificate chain ends in a root that this computer does not trust"},
    {kPartialChain, "its certificate chain does not reach a root that this computer trusts"},
    {kExplicitDistrust, "a certificate of its chain is explicitly distrusted"},
    {kRevoked, "a certificate of its chain is revoked"},
    {kSignatureNotValid, "a certificate of its chain has an invalid signature"},
    {kNotValidForUsage, "its certificate chain is not valid for code signing"},
    {kCyclic, "its certificate chain is cyclic"},
    {kInvalidExtension, "a certificate of its chain has an invalid extension"},
    {kInvalidPolicyConstraints, "a certificate of its chain has invalid policy constraints"},
    {kInvalidBasicConstraints, "a certificate of its chain has invalid basic constraints"},
    {kInvalidNameConstraints, "a certificate of its chain has invalid name constraints"},
    {kNotSupportedCriticalExtension,
     "a certificate of its chain has a critical extension that is not supported"},
}};

}  // namespace

std::optional<std::string> chain_refusal(std::uint32_t error_status) {
  for (const auto& [fault, text] : kFaultTexts) {
    if ((error_status & fault) != 0) {
      return std::string(text);
    }
  }
  return std::nullopt;
}

std::optional<std::string> verdict_refusal(std::uint32_t result) {
  switch (result) {
    case kNoSignature:
      return "it is not signed";
    case kBadDigest:
      return "it was changed after it was signed";
    case kRootNotTrusted:
    case kChainNotBuilt:
      return "its certificate chain does not end in a root that this computer trusts";
    case kSignerDistrusted:
      return "its signer is explicitly distrusted";
    case kCertificateRevoked:
      return "its signing certificate is revoked";
    case kCertificateExpired:
      return "its signing certificate has expired";
    default:
      return std::nullopt;
  }
}

bool is_expected_signer(std::string_view common_name, std::string_view expected) {
  return !expected.empty() && common_name == expected;
}

}  // namespace qiro::webview2_setup
