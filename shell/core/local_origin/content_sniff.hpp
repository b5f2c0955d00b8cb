// Recognising a body by its leading bytes.
#pragma once

#include <optional>
#include <string_view>

namespace shell {

// The type whose signature the leading bytes carry, or nothing when no signature matches.
// The table follows the byte patterns of the WHATWG MIME Sniffing Standard (HTML, XML, PDF,
// PostScript, the Unicode byte order marks, images, audio and video with its MP4 and WebM
// rules, fonts, archives) and adds executables, office documents and shell scripts. A byte
// order mark alone gives "text/plain", which callers treat as no finding.
std::optional<std::string_view> sniff_content_type(std::string_view body);

}  // namespace shell
