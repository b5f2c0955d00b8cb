#include "windows.signature.hpp"

// wintrust.h needs the crypto declarations of wincrypt.h, which WIN32_LEAN_AND_MEAN leaves out.
#include <wincrypt.h>
// clang-format off
#include <wintrust.h>
#include <softpub.h>
// clang-format on

#include "signature_rules.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.wide_text.hpp"

namespace qiro::webview2_setup {
namespace {

static_assert(kRevoked == CERT_TRUST_IS_REVOKED);
static_assert(kSignatureNotValid == CERT_TRUST_IS_NOT_SIGNATURE_VALID);
static_assert(kNotValidForUsage == CERT_TRUST_IS_NOT_VALID_FOR_USAGE);
static_assert(kUntrustedRoot == CERT_TRUST_IS_UNTRUSTED_ROOT);
static_assert(kCyclic == CERT_TRUST_IS_CYCLIC);
static_assert(kInvalidExtension == CERT_TRUST_INVALID_EXTENSION);
static_assert(kInvalidPolicyConstraints == CERT_TRUST_INVALID_POLICY_CONSTRAINTS);
static_assert(kInvalidBasicConstraints == CERT_TRUST_INVALID_BASIC_CONSTRAINTS);
static_assert(kInvalidNameConstraints == CERT_TRUST_INVALID_NAME_CONSTRAINTS);
static_assert(kPartialChain == CERT_TRUST_IS_PARTIAL_CHAIN);
static_assert(kExplicitDistrust == CERT_TRUST_IS_EXPLICIT_DISTRUST);
static_assert(kNotSupportedCriticalExtension == CERT_TRUST_HAS_NOT_SUPPORTED_CRITICAL_EXT);

static_assert(kNoSignature == static_cast<std::uint32_t>(TRUST_E_NOSIGNATURE));
static_assert(kBadDigest == static_cast<std::uint32_t>(TRUST_E_BAD_DIGEST));
static_assert(kRootNotTrusted == static_cast<std::uint32_t>(CERT_E_UNTRUSTEDROOT));
static_assert(kChainNotBuilt == static_cast<std::uint32_t>(CERT_E_CHAINING));
static_assert(kSignerDistrusted == static_cast<std::uint32_t>(TRUST_E_EXPLICIT_DISTRUST));
static_assert(kCertificateRevoked == static_cast<std::uint32_t>(CERT_E_REVOKED));
static_assert(kCertificateExpired == static_cast<std::uint32_t>(CERT_E_EXPIRED));

using shell::win32::from_wide_lossy;
using shell::win32::hresult_text;

std::string verdict_text(LONG result) {
  if (auto refusal = verdict_refusal(static_cast<std::uint32_t>(result))) {
    return std::move(*refusal);
  }
  return "Windows did not accept its signature, " + hresult_text(result);
}

std::string common_name(PCCERT_CONTEXT certificate) {
  wchar_t name[256] = {};
  CertGetNameStringW(certificate, CERT_NAME_ATTR_TYPE, 0, const_cast<char*>(szOID_COMMON_NAME),
                     name, static_cast<DWORD>(std::size(name)));
  return from_wide_lossy(name);
}

// Judges what WinVerifyTrust found once it accepted the file: the chain of the first signer.
std::expected<void, Refusal> judge_signer(HANDLE state, std::string_view expected_signer) {
  CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(state);
  CRYPT_PROVIDER_SGNR* signer =
      provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
  if (signer == nullptr || signer->pChainContext == nullptr || signer->pChainContext->cChain == 0 ||
      signer->pChainContext->rgpChain[0]->cElement == 0) {
    return std::unexpected(Refusal{Ending::not_trusted, "its signer cannot be read"});
  }
  const CERT_CHAIN_CONTEXT& chain = *signer->pChainContext;
  if (auto refusal = chain_refusal(chain.TrustStatus.dwErrorStatus)) {
    return std::unexpected(Refusal{Ending::not_trusted, std::move(*refusal)});
  }
  const std::string name = common_name(chain.rgpChain[0]->rgpElement[0]->pCertContext);
  if (!is_expected_signer(name, expected_signer)) {
    return std::unexpected(Refusal{
        Ending::wrong_signer,
        "it is signed by \"" + name + "\", not by \"" + std::string(expected_signer) + "\""});
  }
  return {};
}

}  // namespace

std::expected<void, Refusal> check_signature(HANDLE file, const std::wstring& path,
                                             std::string_view expected_signer) {
  WINTRUST_FILE_INFO file_info{};
  file_info.cbStruct = sizeof file_info;
  file_info.pcwszFilePath = path.c_str();
  file_info.hFile = file;
  WINTRUST_DATA data{};
  data.cbStruct = sizeof data;
  data.dwUIChoice = WTD_UI_NONE;
  // Revocation for every certificate but the root, which has none to check.
  data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
  data.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT;
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &file_info;
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  const LONG verdict = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  std::expected<void, Refusal> result =
      verdict == ERROR_SUCCESS
          ? judge_signer(data.hWVTStateData, expected_signer)
          : std::unexpected(Refusal{Ending::not_trusted, verdict_text(verdict)});
  data.dwStateAction = WTD_STATEACTION_CLOSE;
  WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  return result;
}

}  // namespace qiro::webview2_setup
