#include "core/local_origin/window_origin.hpp"

#include <cstdint>

namespace shell {

std::string window_origin(const url::Url& start_url, LocalScheme local) {
  const std::string& scheme = start_url.scheme;
  if (scheme == "data") {
    return "null";
  }
  if (scheme == "http" || scheme == "https") {
    if (!start_url.host || start_url.host->serialized.empty()) {
      return "null";
    }
    std::string origin = scheme + "://" + start_url.host->serialized;
    const std::uint16_t default_port = scheme == "http" ? 80 : 443;
    if (start_url.port && *start_url.port != default_port) {
      origin += ':' + std::to_string(*start_url.port);
    }
    return origin;
  }
  return (local == LocalScheme::https ? "https://" : "http://") + scheme + ".localhost";
}

}  // namespace shell
