// Text from outside (addresses, names from certificates, engine codes) made safe to put into
// the client's own pages: it can only ever read as text, never as markup.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// `text` for an element's content or a double- or single-quoted attribute value: & < > " '
// become character references, each ill-formed UTF-8 sequence and each NUL becomes U+FFFD.
// Everything else stays as it is.
std::string escape_html(std::string_view text);

}  // namespace shell
