// Certificates in PEM form, as WebView2 hands them out (ICoreWebView2Certificate::ToPemEncoding):
// the DER bytes inside the first "CERTIFICATE" block.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>
#include <vector>

#include "core/error.hpp"

namespace shell {

// The DER bytes of the first certificate block in `pem`. Text before the block and after its
// end line is ignored; inside it, line breaks, spaces and tabs are. Anything else that is not
// Base64 (a missing end line, a stray character, padding in the middle, a cut-off group) is an
// invalid_input error that says what is wrong.
std::expected<std::vector<std::uint8_t>, Error> der_from_pem(std::string_view pem);

}  // namespace shell
