// From a request path to the key under which the local content table stores a page.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// A rooted key: "/" and "\" both separate parts; empty parts and "." parts vanish, ".." parts
// stay as they are (the table holds no file outside its root, so they can only miss). The
// parts are joined with "/" behind a leading "/"; the key of a path without parts is "/".
std::string content_key(std::string_view path);

}  // namespace shell
