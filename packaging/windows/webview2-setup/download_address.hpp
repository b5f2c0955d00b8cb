// Which addresses the bootstrapper may be downloaded from. The signature check decides whether
// downloaded code runs; this decides where we connect at all: HTTPS anywhere, plain HTTP only to
// this machine's loopback addresses (a test server), never with credentials in the address.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace qiro::webview2_setup {

// An address split the way an HTTP client connects to it.
struct DownloadTarget {
  bool secure = true;
  std::string host;  // a domain, an IPv4 address or an IPv6 address without brackets
  std::uint16_t port = 443;
  std::string path_and_query;  // what the request line asks for, e.g. "/fwlink/p/?LinkId=1"

  friend bool operator==(const DownloadTarget&, const DownloadTarget&) = default;
};

// The target of `address`, or why it is refused.
std::expected<DownloadTarget, std::string> download_target(std::string_view address);

// Where a redirect from `current` leads: its Location header read against `current`. A redirect
// from HTTPS to plain HTTP is refused; the address it gives must pass download_target too.
std::expected<std::string, std::string> follow_redirect(std::string_view current,
                                                        std::string_view location);

// Redirects followed at most for one download.
inline constexpr int kMaxRedirects = 8;

}  // namespace qiro::webview2_setup
