// The Authenticode check of a downloaded file: WinVerifyTrust's verdict, then the chain it built
// and the signer's name (signature_rules.hpp).
#pragma once

#include <windows.h>

#include <expected>
#include <string>
#include <string_view>

#include "outcome.hpp"

namespace qiro::webview2_setup {

struct Refusal {
  Ending ending;  // not_trusted or wrong_signer
  std::string detail;
};

// Checks the file behind `file` (open for reading, named `path` in texts and policies). Nothing
// about the file is trusted unless this returns success.
std::expected<void, Refusal> check_signature(HANDLE file, const std::wstring& path,
                                             std::string_view expected_signer);

}  // namespace qiro::webview2_setup
