// The Content-Type of an answer from the local origin.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The extension of a request path: the text after its last ".", or the whole path when it
// has none, with ASCII letters lower-cased.
std::string content_extension(std::string_view path);

// Text formats are named by their extension alone. For anything else the body's leading bytes
// decide when the sniffer recognises them as something other than plain text; only then does
// the extension's own type (or "text/html") apply.
std::string_view content_type_for(std::string_view path, std::string_view body);

}  // namespace shell
