// Who sends a page's request: the origin class of the calling frame and the labels of the
// window and web view that show it.
#pragma once

#include <string>

namespace shell {

// local: a frame whose own URL is on the program's local origin. remote: every other frame;
// the class carries the frame's URL as the host knows it.
enum class OriginClass { local, remote };

struct RequestOrigin {
  OriginClass origin_class = OriginClass::remote;
  std::string url;  // for remote; empty for local

  static RequestOrigin local() { return {OriginClass::local, {}}; }
  static RequestOrigin remote(std::string url) { return {OriginClass::remote, std::move(url)}; }

  friend bool operator==(const RequestOrigin&, const RequestOrigin&) = default;
};

struct RequestCaller {
  RequestOrigin origin;
  std::string window_label;
  std::string web_view_label;

  friend bool operator==(const RequestCaller&, const RequestCaller&) = default;
};

}  // namespace shell
