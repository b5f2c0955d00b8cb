#include "core/local_origin/local_address.hpp"

#include <url/url.hpp>

#include "core/local_origin/local_origin.hpp"

namespace shell {

bool is_local_origin_address(std::string_view request_url) {
  const auto parsed = url::parse(request_url);
  if (!parsed || !parsed->host || parsed->port || !parsed->username.empty() ||
      !parsed->password.empty())
    return false;
  const std::string& host = parsed->host->serialized;
  if (parsed->scheme == local_scheme)
    return host == "localhost";
  // The parser has already dropped port 80 and lower-cased the host.
  return parsed->scheme == "http" && "http://" + host == local_http_origin;
}

}  // namespace shell
