#include "core/local_origin/local_answer.hpp"

#include "core/local_origin/content_key.hpp"
#include "core/local_origin/content_type.hpp"
#include "text/percent_decode.hpp"
#include "text/utf8.hpp"

#include <optional>

namespace shell {

namespace {

bool is_scheme_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_scheme_char(char c) {
  return is_scheme_start(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// What follows the origin: the URL without its scheme and authority. The engines hand over
// serialized URLs ("scheme://host/path"); other forms are read the same generic way, so no
// input is refused.
std::string_view after_origin(std::string_view url) {
  std::size_t colon = 0;
  if (!url.empty() && is_scheme_start(url[0])) {
    std::size_t i = 1;
    while (i < url.size() && is_scheme_char(url[i])) {
      ++i;
    }
    if (i < url.size() && url[i] == ':') {
      colon = i + 1;
    }
  }
  std::string_view rest = url.substr(colon);
  if (colon > 0 && rest.starts_with("//")) {
    const std::size_t path = rest.find_first_of("/\\", 2);
    rest = path == std::string_view::npos ? std::string_view{} : rest.substr(path);
  }
  return rest;
}

bool ends_with_html(std::string_view key) {
  return key.ends_with(".html");
}

}  // namespace

std::string local_request_path(std::string_view request_url) {
  std::string_view rest = request_url.substr(0, request_url.find_first_of("?#"));
  rest = after_origin(rest);
  if (rest.ends_with('/')) {
    rest.remove_suffix(1);
  }
  std::string path = text::utf8_lossy(text::percent_decode(rest));
  if (path.empty()) {
    return "index.html";
  }
  if (path.front() == '/') {
    path.erase(0, 1);
  }
  return path;
}

LocalAnswer unanswerable_local_request() {
  return LocalAnswer{
      500, {{"Content-Type", "text/plain"}}, "the local origin could not answer this request"};
}

LocalAnswer answer_local_request(const LocalContentTable& table, std::string_view request_url,
                                 std::string_view window_origin) {
  const std::string path = local_request_path(request_url);
  // Keys are formed only as far as the lookup goes; most requests stop at the first.
  for (int candidate = 0; candidate < 4; ++candidate) {
    const std::string key = candidate == 0   ? content_key(path)
                            : candidate == 1 ? content_key(path + ".html")
                            : candidate == 2 ? content_key(path + "/index.html")
                                             : std::string("/index.html");
    std::optional<std::string> bytes = lookup_content(table, key);
    if (!bytes) {
      continue;
    }
    // Pages are read as UTF-8. Without a content security policy nothing is rewritten, so a
    // valid page goes out byte for byte.
    std::string body = ends_with_html(key) && !text::is_valid_utf8(*bytes)
                           ? text::utf8_lossy(*bytes)
                           : std::move(*bytes);
    std::string type(content_type_for(path, body));
    return LocalAnswer{
        .status = 200,
        .headers = {{"Access-Control-Allow-Origin", std::string(window_origin)},
                    {"Content-Type", std::move(type)}},
        .body = std::move(body),
    };
  }
  return LocalAnswer{
      .status = 500,
      .headers = {{"Content-Type", "text/plain"},
                  {"Access-Control-Allow-Origin", std::string(window_origin)}},
      .body = "asset not found: " + path,
  };
}

}  // namespace shell
